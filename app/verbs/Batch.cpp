#include "app/CommandRun.h"
#include "host/core/History.h"
#include "host/core/PathKind.h"
#include "host/postscript/Interpreter.h"

#include <algorithm>
#include <fstream>
#include <iostream>

namespace {

/// Reads up to the next line end, which it drops, and no more than one letter beyond the longest line that a batch
/// takes: a file without line ends, such as a device, must not fill the memory.
bool ReadLine(std::istream& in, std::string& line)
{
    const size_t start = line.size();
    for (char letter = 0; line.size() <= CommandRun::kLongestBatchLine && in.get(letter) && letter != '\n';)
        line += letter;
    return in || line.size() > start;
}

/// A quotation may hold line breaks.
bool ReadVerbLine(std::istream& in, std::string& line)
{
    line.clear();
    if (!ReadLine(in, line))
        return false;
    while (!SplitShellWords(line) && line.size() <= CommandRun::kLongestBatchLine) {
        line += '\n';
        if (!ReadLine(in, line)) {
            line.pop_back();
            break;
        }
    }
    return true;
}

class Batch final : public Verb {
public:
    void Declare(Usage& usage) override
    {
        usage.Add("FILE", "",
                  "A file or a pipe of verbs without DOC, one on each line of at most 1 MB; standard input by default",
                  fFile);
    }

    void Run(VerbContext& context) override
    {
        const bool fromFile = !fFile.IsEmpty() && fFile.GetPath() != "-";
        // Only a file or a pipe comes to an end that a line does not outgrow: a device might be read for ever.
        if (fromFile && !IsFileOrPipe(fFile)) {
            context.SetSubject(fFile);
            throw HostError(DescribeUnreadable(fFile));
        }
        std::ifstream file;
        if (fromFile)
            file.open(fFile.GetPath());
        std::istream& in = fromFile ? file : std::cin;
        // A batch commonly interprets one graphic after another.
        WaitingInterpreters::Instance().ExpectManyJobs();
        std::string line;
        for (int number = 1; !ErrorUtils::HasError() && ReadVerbLine(in, line); ++number) {
            context.GetRun().RunBatchLine(number, line);
            number += static_cast<int>(std::count(line.begin(), line.end(), '\n'));
        }
        if (!ErrorUtils::HasError() && !in.eof()) {
            context.SetSubject(fFile);
            const bool isNoFile = fromFile && (IsFolderOrDevice(fFile) || !FileUtils::DoesFileExist(fFile));
            throw HostError(isNoFile ? DescribeUnreadable(fFile) : "The verbs cannot be read.");
        }
    }

private:
    PWFile fFile;
};

class Undo final : public Verb {
public:
    void Run(VerbContext&) override
    {
        if (!History::Undo())
            throw HostError("There is nothing to undo.");
    }
};

class Redo final : public Verb {
public:
    void Run(VerbContext&) override
    {
        if (!History::Redo())
            throw HostError("There is nothing to redo.");
    }
};

const VerbRow kRows[] = {
    VerbRow::Of<Batch>("batch", VerbRow::kBatch, "Runs several verbs on one open document, and saves it once"),
    VerbRow::Of<Undo>("undo", VerbRow::kStepsThroughHistory, "In a batch: takes the last change back"),
    VerbRow::Of<Redo>("redo", VerbRow::kStepsThroughHistory, "In a batch: makes that change again"),
};

} // namespace
