#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Whether words that a program wrote to its error stream report a failure rather than warn: whether one of them is
/// "error" or "errors" in any case, or ends so, as "ioerror" does.
bool ReportsFailure(std::string_view errors);

/// A program that runs beside the host, started without a shell. It is killed at the end of its scope, and when the
/// thread that started it ends. Its standard input and output lead to this object; its errors go nowhere, or are kept
/// when asked for.
class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;
    using Deadline = Clock::time_point;

    /// A limit of 0 is none.
    struct Limits {
        uint64_t cpuSeconds = 0;
        uint64_t memoryBytes = 0;
        uint64_t fileBytes = 0;
    };

    struct Options {
        /// The program, which is looked for on PATH, and its arguments.
        std::vector<std::string> arguments;
        /// The working folder; the host's own when empty.
        std::string folder;
        /// The whole environment, as NAME=value.
        std::vector<std::string> environment;
        /// Whether what the program writes to its error stream is kept, for `TakeErrors`.
        bool keepErrors = false;
    };

    enum class ReadResult { kData, kEnd, kTimedOut };

    struct Exit {
        int status = 0;
        /// The signal that ended the program, or 0.
        int signal = 0;
    };

    /// Starts a program; null when it cannot be found or run.
    static std::unique_ptr<ChildProcess> Start(const Options& options);
    /// Those of the host's environment variables that have one of these names, as NAME=value.
    static std::vector<std::string> Inherit(std::initializer_list<const char*> names);
    /// Those that a program needs to find the fonts that the host finds.
    static std::vector<std::string> InheritFontSettings();
    /// The time that an environment variable gives in seconds; `usual` when it gives none.
    static std::chrono::milliseconds TimeLimit(const char* variable, std::chrono::milliseconds usual);

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// Bounds the program from now on; set the limits before handing it any work.
    bool SetLimits(const Limits& limits);
    /// Sends bytes to the program; false when it has ended or does not take them in time.
    bool Write(std::string_view bytes, Deadline deadline);
    /// Lets the program see the end of its input.
    void CloseInput();
    /// Waits for output and appends what has come.
    ReadResult Read(std::string& output, Deadline deadline);
    /// The next line of output without its line feed; nothing when the output ends or the deadline passes first.
    std::optional<std::string> ReadLine(Deadline deadline);
    /// Waits for the program to end; nothing when the deadline passes first.
    std::optional<Exit> Wait(Deadline deadline);
    /// What the program has written to its error stream since the last call, up to its first few kilobytes. Whatever
    /// it wrote before it last wrote output, or before it ended, is there.
    std::string TakeErrors();

private:
    ChildProcess() = default;
    /// Keeps what waits on the error stream, without waiting for more.
    void ReadErrors();

    int fID = -1;
    int fChannel = -1;
    /// The error stream, when it is kept.
    int fErrors = -1;
    std::string fErrorText;
    std::string fUnreadOutput;
    std::optional<Exit> fExit;
};
