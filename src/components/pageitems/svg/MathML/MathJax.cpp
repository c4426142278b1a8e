/*
 * Typesets an expression by running a script that gets its arguments through session data and
 * gives its result in a file. The MathML and the output path are set, the script runs, and the
 * file is then read back as SVGData. A failure on the way ends in an empty optional, not in an
 * error code.
 */
#include "components/pageitems/svg/MathML/MathJax.h"

#include "sdk/script/IScriptRunner.h"
#include "sdk/script/IScriptUtils.h"
#include "sdk/session/PagewellSessionDataManager.h"
#include "sdk/streams/StreamUtil.h"

namespace {

const PWFile& InterfaceScript()
{
    // Built on the first call and reused for the rest of the process.
    static const PWFile kScript = [] {
        PWFile file = FileUtils::GetAppFolder();
        for (const char* name : {"Resources", "mathjax", "mathjax-interface.pwjs"})
            FileUtils::AppendPath(&file, name);
        return file;
    }();
    return kScript;
}

/// The script finds its arguments in the session's data.
ErrorCode RunMathJaxScript(const XoString& mathML, const PWFile& output)
{
    // The three scoped values must outlive RunFile, because the script reads them while it runs.
    const ScopedSessionValue mode(kMathJaxScriptModeKey, true);
    const ScopedSessionValue input(kMathJaxScriptInputKey, mathML);
    const ScopedSessionValue outputPath(kMathJaxScriptOutputPathKey, FileUtils::PWFileToXoString(output));
    const InterfacePtr<IScriptRunner> runner = ScriptUtils()->QueryScriptRunner(InterfaceScript());
    return runner ? runner->RunFile(InterfaceScript(), {.option = RunScriptParams::kSessionEngine}) : kFailure;
}

std::optional<SVGData> ReadMathJaxResult(const PWFile& output)
{
    const InterfacePtr<IXoStream> stream = StreamUtil::CreateFileStreamRead(output);
    return stream ? SVGData::FromMathJax(stream->ReadBytes()) : std::nullopt;
}

} // namespace

std::optional<SVGData> RunMathJax(const XoString& mathML)
{
    // Declared here, not in a helper, so that the file exists until its content has been read.
    const TemporaryFile output("mml");
    if (output.GetFile().IsEmpty() || RunMathJaxScript(mathML, output.GetFile()) != kSuccess)
        return std::nullopt;
    return ReadMathJaxResult(output.GetFile());
}
