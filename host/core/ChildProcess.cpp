/*
 * Starts a program with fork and exec and talks to it over one socket pair that serves as both its
 * input and its output, with an optional pipe for its errors. Start returns an object only once
 * the program is really running. After that Write, Read, ReadLine and Wait each work against an
 * absolute deadline, so several calls can share one time budget. Bytes read beyond a line are kept
 * in fUnreadOutput for the next read, and fExit records that the process has been reaped, after
 * which its ID is not used again.
 */
#include "host/core/ChildProcess.h"

#include "sdk/support/ScopeExit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <span>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Builds the null-terminated array that exec expects. The pointers lead into the given strings,
// which must outlive them unchanged. Start calls this before the fork, since the child may not
// allocate.
std::vector<char*> PointersTo(const std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (const std::string& text : texts)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

bool Redirect(int from, int to)
{
    // The flag is cleared by hand because duplicating a descriptor onto itself leaves it set.
    return dup2(from, to) == to && fcntl(to, F_SETFD, 0) == 0;
}

/// Runs in the new process, where nothing may be allocated. A group of its own keeps Ctrl-C for the host to handle.
/// The errors go to `errors`, or nowhere when that is -1.
bool PrepareChild(pid_t parent, int channel, int errors, const char* folder)
{
    const rlimit noCore{0, 0};
    // The order of the first two calls matters: a parent that died before prctl sends no signal
    // any more, and the comparison of parent IDs catches that case.
    const bool ready = prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && getppid() == parent && setpgid(0, 0) == 0 &&
                       setrlimit(RLIMIT_CORE, &noCore) == 0 && (!*folder || chdir(folder) == 0) &&
                       Redirect(channel, STDIN_FILENO) && Redirect(channel, STDOUT_FILENO) &&
                       Redirect(errors >= 0 ? errors : open("/dev/null", O_WRONLY), STDERR_FILENO);
    // The descriptors are only marked, not closed, because the pipe that reports a failed exec
    // must stay open until exec succeeds.
    close_range(STDERR_FILENO + 1, UINT_MAX, CLOSE_RANGE_CLOEXEC);
    return ready;
}

template <class Call>
auto Uninterrupted(Call call)
{
    auto result = call();
    while (result < 0 && errno == EINTR)
        result = call();
    return result;
}

/// Whether one of the descriptors became ready in time; a negative one is passed over.
bool WaitUntilReady(std::span<pollfd> entries, ChildProcess::Deadline deadline)
{
    return Uninterrupted([&] {
               // The time left is worked out again after each interruption, so signals do not
               // extend the wait. Rounding up turns 0.3 ms into 1 ms; rounding down would make
               // poll return at once and end the wait early. Once the deadline has passed, the
               // answer is false without a look at the descriptors.
               const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - ChildProcess::Clock::now());
               return left > 0ms ? poll(entries.data(), entries.size(),
                                        static_cast<int>(std::min<int64_t>(left.count(), INT_MAX)))
                                 : 0;
           }) > 0;
}

bool WaitUntilReady(int descriptor, short events, ChildProcess::Deadline deadline)
{
    pollfd entry{.fd = descriptor, .events = events};
    return WaitUntilReady(std::span(&entry, 1), deadline);
}

} // namespace

bool ReportsFailure(std::string_view errors)
{
    const auto isLetter = [](char character) { return std::isalpha(static_cast<unsigned char>(character)) != 0; };
    // Splits the text into runs of letters, so digits and punctuation end a word. "IOErrors:"
    // becomes "ioerrors", loses its s and matches, while "errorhandler" does not end in the word
    // and is passed over.
    for (auto start = std::ranges::find_if(errors, isLetter); start != errors.end();) {
        const auto end = std::find_if_not(start, errors.end(), isLetter);
        std::string word(start, end);
        std::ranges::transform(word, word.begin(), [](unsigned char letter) { return std::tolower(letter); });
        if (word.ends_with('s'))
            word.pop_back();
        if (word.ends_with("error"))
            return true;
        start = std::find_if(end, errors.end(), isLetter);
    }
    return false;
}

std::unique_ptr<ChildProcess> ChildProcess::Start(const Options& options)
{
    const std::vector<char*> arguments = PointersTo(options.arguments);
    const std::vector<char*> environment = PointersTo(options.environment);
    std::unique_ptr<ChildProcess> child(new ChildProcess);

    // A socket, unlike a pipe, can be written to without a signal when its reader has gone.
    int channel[2];
    if (options.arguments.empty() || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0)
        return nullptr;
    child->fChannel = channel[0];
    // The host must not keep this end open, or Read would not see the end of the output when the
    // program exits.
    const ScopeExit closeChildsEnd([&] { close(channel[1]); });

    // The child sends a byte when it could not become the program; otherwise the pipe just closes.
    int failure[2];
    if (pipe2(failure, O_CLOEXEC) != 0)
        return nullptr;
    const ScopeExit closeFailure([&] { close(failure[0]); });
    char byte = 0;

    // A pipe that the host empties whenever it reads, so the program never waits to write an error.
    int errors[2] = {-1, -1};
    if (options.keepErrors && pipe2(errors, O_CLOEXEC) != 0)
        return nullptr;
    child->fErrors = errors[0];
    const ScopeExit closeChildsErrors([&] {
        if (errors[1] >= 0)
            close(errors[1]);
    });
    // Only the reading end is non-blocking, which lets ReadErrors empty the pipe and return
    // instead of waiting for more.
    if (child->fErrors >= 0 && fcntl(child->fErrors, F_SETFL, O_NONBLOCK) != 0)
        return nullptr;

    const pid_t parent = getpid();
    child->fID = fork();
    if (child->fID == 0) {
        // The search for the program uses the host's own PATH, not one in the given environment.
        if (PrepareChild(parent, channel[1], errors[1], options.folder.c_str()))
            execvpe(arguments[0], arguments.data(), environment.data());
        // Leaves with _exit so that the copied process neither runs the host's exit handlers nor
        // flushes its buffers a second time.
        _exit(static_cast<int>(write(failure[1], &byte, 1)));
    }
    // While the host held this writing end, the read below could not see the pipe close. A result
    // of 0 means that exec closed the child's end, and 1 means that the failure byte came. In the
    // latter case the destructor reaps the child.
    close(failure[1]);
    if (child->fID < 0 || Uninterrupted([&] { return read(failure[0], &byte, 1); }) != 0)
        return nullptr;
    return child;
}

std::vector<std::string> ChildProcess::Inherit(std::initializer_list<const char*> names)
{
    std::vector<std::string> environment;
    for (const char* name : names) {
        // An unset variable is left out, while one that is set but empty is passed on as "NAME=".
        if (const char* value = std::getenv(name))
            environment.push_back(std::string(name) + "=" + value);
    }
    return environment;
}

std::vector<std::string> ChildProcess::InheritFontSettings()
{
    return Inherit(
        {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "FONTCONFIG_FILE", "FONTCONFIG_PATH"});
}

std::chrono::milliseconds ChildProcess::TimeLimit(const char* variable, std::chrono::milliseconds usual)
{
    constexpr double kMaxSeconds = 86400;
    double seconds = 0;
    if (const char* text = std::getenv(variable))
        std::from_chars(text, text + std::strlen(text), seconds);
    // Text that does not start with a number leaves 0, so it gives the usual time, as do zero and
    // negative values. "1.5" gives 1500 ms. The cap of one day is applied before the
    // multiplication, which keeps the conversion to an integer in range.
    return seconds > 0 ? std::chrono::milliseconds(static_cast<int64_t>(std::min(seconds, kMaxSeconds) * 1000)) : usual;
}

ChildProcess::~ChildProcess()
{
    // A reaped process is left alone because its ID may belong to another by now. The test for a
    // positive ID matters as well: after a failed fork, -fID would be 1. The negative ID addresses
    // the group that the child made for itself.
    if (fID > 0 && !fExit) {
        kill(-fID, SIGKILL);
        Uninterrupted([&] { return waitpid(fID, nullptr, 0); });
    }
    if (fChannel >= 0)
        close(fChannel);
    if (fErrors >= 0)
        close(fErrors);
}

bool ChildProcess::SetLimits(const Limits& limits)
{
    const auto lower = [&](auto resource, uint64_t value) {
        rlimit limit{};
        if (value == 0)
            return true;
        if (prlimit(fID, resource, nullptr, &limit) != 0)
            return false;
        // Only the soft limit changes, and it is never raised: a present limit of 10 stays 10 when
        // 20 is asked for. If a later limit cannot be set, the earlier ones stay in force.
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, value);
        return prlimit(fID, resource, &limit, nullptr) == 0;
    };
    return !fExit && lower(RLIMIT_CPU, limits.cpuSeconds) && lower(RLIMIT_AS, limits.memoryBytes) &&
           lower(RLIMIT_FSIZE, limits.fileBytes);
}

bool ChildProcess::Write(std::string_view bytes, Deadline deadline)
{
    while (!bytes.empty()) {
        if (!WaitUntilReady(fChannel, POLLOUT, deadline))
            return false;
        // Does not block even if the socket has filled up since the poll; EAGAIN then leads back
        // to waiting under the deadline. A false result may come after part of the bytes was sent.
        const ssize_t sent = send(fChannel, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0)
            bytes.remove_prefix(static_cast<size_t>(sent));
        else if (errno != EINTR && errno != EAGAIN)
            return false;
    }
    return true;
}

void ChildProcess::CloseInput()
{
    // Closes one direction only, so the program's remaining output can still be read.
    shutdown(fChannel, SHUT_WR);
}

ChildProcess::ReadResult ChildProcess::Read(std::string& output, Deadline deadline)
{
    // Bytes left over by ReadLine come first, even when the deadline has passed.
    if (!fUnreadOutput.empty()) {
        output += std::exchange(fUnreadOutput, {});
        return ReadResult::kData;
    }
    for (;;) {
        std::array<pollfd, 2> entries{pollfd{.fd = fChannel, .events = POLLIN},
                                      pollfd{.fd = fErrors, .events = POLLIN}};
        if (!WaitUntilReady(entries, deadline))
            return ReadResult::kTimedOut;
        // Errors must be taken out here, or poll would report them again at once and the loop
        // would spin. Errors alone do not end the wait; only output or its end does.
        if (entries[1].revents != 0)
            ReadErrors();
        if (entries[0].revents != 0)
            break;
    }
    std::array<char, 0x10000> block;
    const ssize_t count = Uninterrupted([&] { return read(fChannel, block.data(), block.size()); });
    if (count <= 0)
        return ReadResult::kEnd;
    output.append(block.data(), static_cast<size_t>(count));
    return ReadResult::kData;
}

std::string ChildProcess::TakeErrors()
{
    ReadErrors();
    return std::exchange(fErrorText, {});
}

void ChildProcess::ReadErrors()
{
    // The first words tell the cause; a program that goes on writing errors has its further ones passed over.
    constexpr size_t kMostKept = 4096;
    std::array<char, 0x4000> block;
    while (fErrors >= 0) {
        const ssize_t count = Uninterrupted([&] { return read(fErrors, block.data(), block.size()); });
        if (count < 0)
            return;
        if (count == 0) {
            // The -1 makes later polls skip this entry, which would otherwise report the closed
            // pipe each time.
            close(std::exchange(fErrors, -1));
            return;
        }
        // The text never exceeds the limit, so the subtraction cannot wrap. With 4000 bytes kept
        // and 300 new ones, 96 are added; once it is full, nothing is added but the pipe is still
        // emptied.
        fErrorText.append(block.data(), std::min(static_cast<size_t>(count), kMostKept - fErrorText.size()));
    }
}

std::optional<std::string> ChildProcess::ReadLine(Deadline deadline)
{
    std::string text;
    // Each round searches only the bytes that the last read added. From "ab\ncd" the caller gets
    // "ab", and "cd" waits for the next call.
    for (size_t searched = 0; Read(text, deadline) == ReadResult::kData; searched = text.size()) {
        if (const size_t end = text.find('\n', searched); end != std::string::npos) {
            fUnreadOutput = text.substr(end + 1);
            text.resize(end);
            return text;
        }
    }
    // An unfinished line is put back, so a later call can go on with it after a timeout, and a
    // last line without a line feed can still be fetched with Read.
    fUnreadOutput = std::move(text);
    return std::nullopt;
}

std::optional<ChildProcess::Exit> ChildProcess::Wait(Deadline deadline)
{
    // Polls with pauses of 100, 200, 400, 800 and 1600 microseconds and then 2 ms, so a quick exit
    // is noticed early. The process is looked at before the clock, so a deadline in the past still
    // makes one check. A known exit is returned at once.
    for (auto pause = 100us; !fExit; pause = std::min<decltype(pause)>(pause * 2, 2ms)) {
        int status = 0;
        if (waitpid(fID, &status, WNOHANG) != 0)
            fExit = WIFSIGNALED(status) ? Exit{.signal = WTERMSIG(status)} : Exit{.status = WEXITSTATUS(status)};
        else if (Clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(pause);
    }
    return fExit;
}
