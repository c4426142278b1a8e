/*
 * Runs the verb that the command line names and turns its outcome into an exit status. Verbs print
 * into fResults and write to files in fOutputs; Finish saves the document, prints and puts those
 * files in place, and Main calls it only when no error is left. A batch sends its lines through
 * the same RunVerb, on the document that is already open, so fLine, fSubject and the terminal's
 * options can change from line to line.
 */
#include "app/CommandRun.h"

#include "host/core/CommandProcessor.h"
#include "host/core/StringTable.h"
#include "host/document/sources/SourceDocuments.h"
#include "sdk/support/ScopeExit.h"
#include "sdk/ui/ProgressBar.h"

#include <fmt/core.h>

namespace {

std::string GeneralHelp()
{
    std::string text = "Usage: pagewell VERB DOC [ARGUMENTS] [--quiet] [--answer ok|cancel]\n\nVerbs:\n";
    for (const auto& [name, row] : VerbRow::All())
        text += fmt::format("  {:<10} {}\n", name, row->summary);
    return text + "\nLengths are points from the page's top left. 'pagewell VERB --help' tells more.\n";
}

const VerbRow& FindVerb(const std::string& name, bool inBatch)
{
    const auto found = VerbRow::All().find(name);
    if (found == VerbRow::All().end())
        throw UsageError("there is no verb '" + name + "'");
    if (inBatch && found->second->kind == VerbRow::kBatch)
        throw UsageError("a batch cannot hold another");
    return *found->second;
}

// Runs from a scope guard, however the verb ends. A verb that stops early on a cancel but returns
// as usual still leaves an error this way, so Main skips Finish and no file is replaced.
void NoteCancel()
{
    if (CancelSignal::Create().IsCancelled())
        ErrorUtils::XoSetGlobalErrorCode(kCancel);
}

} // namespace

CommandRun::ExitStatus CommandRun::Main(const std::vector<std::string>& words)
{
    if (words.empty()) {
        // A call with no words is bad usage: the help goes to standard error, with status 64. For
        // '--help' the same text goes to standard output, with status 0.
        fputs(GeneralHelp().c_str(), stderr);
        return kBadUsage;
    }
    bool badUsage = false;
    const ErrorCode error = ReportingExceptions([&] {
        // Caught inside, so that a wrong command line ends with 64 and not as a failed run with 1.
        try {
            if (words.front() == "--help" || words.front() == "-h")
                fResults = GeneralHelp();
            else
                RunVerb(words, false);
        } catch (const UsageError& complaint) {
            Complain(std::string(complaint.what()) + "; see 'pagewell --help'");
            badUsage = true;
        }
        // A verb can fail without throwing, by leaving the global error set.
        if (!badUsage && !ErrorUtils::HasError())
            Finish();
    });
    CloseTheDocument();
    return badUsage ? kBadUsage : Report(error);
}

void CommandRun::RunBatchLine(int number, const std::string& line)
{
    fLine = number;
    if (line.size() > kLongestBatchLine) {
        fSubject = {};
        throw HostError(fmt::format("The line is longer than {} MB.", kLongestBatchLine >> 20));
    }
    // Parsing writes straight into the terminal's options, so a '--quiet' on one line would
    // otherwise hold for the lines after it. The guard restores them on a throw too.
    const ScopeExit restoreOptions([this, ofBatch = fTerminal.options] { fTerminal.options = ofBatch; });
    const std::optional<std::vector<std::string>> words = SplitShellWords(line);
    if (!words)
        throw UsageError("a quotation is not closed");
    // A blank line or a bare comment has no words, and RunVerb takes the first one unchecked.
    if (!words->empty())
        RunVerb(*words, true);
}

void CommandRun::DeclareCommonOptions(Usage& usage)
{
    usage.Flag("--quiet", "Allow no alerts", fTerminal.options.quiet);
    usage.Choice("--answer", "The answer to every question; by default its default button", fTerminal.options.answer,
                 {{"ok", Terminal::Options::kOK}, {"cancel", Terminal::Options::kCancel}});
}

void CommandRun::RunVerb(std::vector<std::string> words, bool inBatch)
{
    const VerbRow& row = FindVerb(words.front(), inBatch);
    words.erase(words.begin());
    const bool opensDocument = !inBatch && row.kind != VerbRow::kStandsAlone;

    const std::unique_ptr<Verb> verb = row.make();
    Usage usage;
    if (opensDocument)
        usage.Positional("DOC", "The document", fDocumentFile);
    verb->Declare(usage);
    DeclareCommonOptions(usage);
    if (const auto help = usage.Parse(std::string("pagewell ") + row.name, row.summary, std::move(words))) {
        fResults += *help;
        if (const auto fromPlugIn = verb->HelpFromPlugIn()) {
            StartHost();
            fResults += fromPlugIn();
        }
        return;
    }
    // Tested after the parse, so that '--help' for such a verb works outside a batch too.
    if (!inBatch && row.kind == VerbRow::kStepsThroughHistory)
        throw UsageError(fmt::format("'{}' works only in a batch", row.name));

    fSubject = fDocumentFile;
    verb->Prepare();
    StartHost();
    const ScopeExit noteCancel(NoteCancel);
    // The lock comes before the document is read. A batch takes it as well, since its lines may
    // edit.
    if (opensDocument && row.kind != VerbRow::kReads)
        fEditLock.emplace(fDocumentFile);
    if (opensDocument)
        fDocument = Document::Open(fDocumentFile);
    Perform(row, *verb);
}

void CommandRun::StartHost()
{
    if (!fHost)
        fHost.emplace();
}

void CommandRun::Perform(const VerbRow& row, Verb& verb)
{
    VerbContext context(*this);
    if (row.kind == VerbRow::kEdits) {
        // What the verb left for an idle moment belongs to its undo step.
        const ScopedSequence sequence;
        verb.Run(context);
        RunIdleWork();
        fEdited = true;
    } else {
        verb.Run(context);
    }
    RunIdleWork();
}

void CommandRun::Finish()
{
    // A failure from here on belongs to the whole run, not to the last line of a batch.
    fLine = 0;
    fSubject = fDocumentFile;
    // fEdited implies an open document, so it is tested first. The saved copy joins the end of
    // fOutputs and so takes its place after the verbs' own files.
    if (fEdited && fDocument->GetDataBase()->IsModified())
        fDocument->SaveAs(fOutputs.emplace_back(fDocumentFile, ReplacingFile::Writer::kNamedFile).GetFile());
    // All that is likely to fail comes before any file is replaced.
    if (fputs(fResults.c_str(), stdout) < 0 || fflush(stdout) != 0)
        throw HostError("Cannot write to standard output.");
    for (ReplacingFile& output : fOutputs)
        output.Commit();
}

void CommandRun::CloseTheDocument()
{
    // The error code is dropped: trouble in closing does not change the exit status, which comes
    // from the run itself.
    if (fDocument)
        ReportingExceptions([this] { CloseDocument(std::move(fDocument), VerbContext(*this).GetUIFlags()); });
}

CommandRun::ExitStatus CommandRun::Report(ErrorCode error)
{
    if (error == kSuccess)
        return kDone;
    const std::string message =
        error == kCancel ? "Cancelled." : ErrorUtils::XoGetGlobalErrorString().GetPlatformString();
    const std::string subject = fSubject.IsEmpty() ? "" : fSubject.GetPath() + ": ";
    Complain(subject + (message.empty() ? DescribeError(error) : message));
    return error == kCancel ? kCancelled : kFailed;
}

void CommandRun::Complain(const std::string& text)
{
    fTerminal.HideProgress();
    fputs(fmt::format("pagewell: {}{}\n", fLine ? fmt::format("line {}: ", fLine) : "", text).c_str(), stderr);
}
