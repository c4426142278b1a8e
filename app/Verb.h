// app/ is the pagewell command. Each verb stands for one of the host's menus or dialogs, and has a file in verbs/.
#pragma once

#include "app/Usage.h"
#include "host/core/ReplacingFile.h"
#include "host/document/Document.h"
#include "host/print/JobFiles.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/session/ISession.h"

class CommandRun;

/// What a verb works with. Its results reach the user only once the whole run has succeeded.
class VerbContext {
public:
    explicit VerbContext(CommandRun& run) : fRun(run) {}

    Document& GetDocument() const;
    IDataBase* GetDataBase() const { return GetDocument().GetDataBase(); }
    Vq::UIFlags GetUIFlags() const;

    /// Names the file that a failure from here on is about; at first that is the document.
    void SetSubject(const PWFile& file);
    /// Opens an input file and makes it the subject. Throws `HostError`.
    InterfacePtr<class IXoStream> OpenInput(const PWFile& file);

    void PrintLine(const std::string& line);
    void PrintID(const UIDRef& item) { PrintLine(std::to_string(item.GetUID().value)); }
    /// The file to write in place of `target`, which it replaces when the run has succeeded; standard output or
    /// error, a pipe or a device is written as it stands, unless a document is to be written.
    PWFile AddOutput(const PWFile& target, ReplacingFile::Writer writer = ReplacingFile::Writer::kFileStreams);
    /// Writes an output of three bytes for each pixel, top row first.
    void WritePNG(const PWFile& target, int32_t width, int32_t height, const uint8_t* rgb);

    CommandRun& GetRun() const { return fRun; }

private:
    CommandRun& fRun;
};

class Verb {
public:
    virtual ~Verb() = default;

    /// Declares the arguments that follow DOC.
    virtual void Declare(Usage& /*usage*/) {}
    /// Help that only the loaded plug-in can give, as a host's dialog lists what its providers answer; it is asked
    /// with the host running. None by default.
    virtual std::function<std::string()> HelpFromPlugIn() const { return nullptr; }
    /// Begins work that `Run` will need, before the host starts and the document opens. None by default.
    virtual void Prepare() {}
    /// Fails by leaving the global error set or by throwing; `UsageError` is bad usage.
    virtual void Run(VerbContext& context) = 0;
};

/// Declares `-o`, the file that a verb writes, with the help's words on how every output is written.
void DeclareOutput(Usage& usage, const std::string& form, const std::string& help, PWFile& output);

/// Refuses as bad usage an output that is one of the files that the verb reads, by any of its names, or that would
/// stand where one of them is missing; `why` ends the message ("which the job reads").
void RefuseOutputThatIsRead(const std::vector<JobFile>& read, const PWFile& output, const std::string& why);

/// Where a new item's top left goes.
struct ItemPlace {
    int32_t page = 1;
    XoPoint point;

    void Declare(Usage& usage);
};

/// A static row of the table of verbs.
struct VerbRow {
    enum Kind {
        /// Runs in one sequence, which is one undo step; the document is then saved.
        kEdits,
        kReads,
        /// Takes no DOC of the usual kind.
        kStandsAlone,
        /// Runs further verbs.
        kBatch,
        /// Only in a batch.
        kStepsThroughHistory
    };

    template <class Class>
    static VerbRow Of(const char* name, Kind kind, const char* summary)
    {
        return {name, kind, summary, []() -> std::unique_ptr<Verb> { return std::make_unique<Class>(); }};
    }

    VerbRow(const char* itsName, Kind itsKind, const char* itsSummary, std::unique_ptr<Verb> (*maker)());
    VerbRow(const VerbRow&) = delete;

    /// Every verb, by name.
    static const std::map<std::string, const VerbRow*>& All();

    const char* name;
    Kind kind;
    const char* summary;
    std::unique_ptr<Verb> (*make)();
};
