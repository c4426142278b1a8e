#pragma once

#include "app/Terminal.h"
#include "app/Verb.h"
#include "host/core/EditLock.h"
#include "host/core/ReplacingFile.h"
#include "host/core/RunningHost.h"

#include <list>

/// One run of the command: the host, the open document and the results that wait for the run to succeed.
class CommandRun {
public:
    enum ExitStatus { kDone = 0, kFailed = 1, kCancelled = 2, kBadUsage = 64 };

    /// `words` are the arguments after the command's name.
    ExitStatus Main(const std::vector<std::string>& words);

    /// No verb needs a longer line.
    static constexpr size_t kLongestBatchLine = size_t(1) << 20;

    /// Runs the verb of one line of a batch on the open document; it fails as a verb does.
    void RunBatchLine(int number, const std::string& line);

private:
    friend class VerbContext;

    void RunVerb(std::vector<std::string> words, bool inBatch);
    void DeclareCommonOptions(Usage& usage);
    void StartHost();
    void Perform(const VerbRow& row, Verb& verb);
    void Finish();
    /// Closes the open document as the user closes its window, whether the run succeeded or not.
    void CloseTheDocument();
    ExitStatus Report(ErrorCode error);
    void Complain(const std::string& text);

    Terminal fTerminal;
    std::optional<EditLock> fEditLock;
    std::optional<RunningHost> fHost;
    std::unique_ptr<Document> fDocument;
    PWFile fDocumentFile;
    bool fEdited = false;
    std::list<ReplacingFile> fOutputs;
    std::string fResults;
    PWFile fSubject;
    /// The line of the batch that is running, or 0.
    int fLine = 0;
};
