/*
 * Runs real shell commands under ChildProcess and checks what comes back: lines, exit status,
 * captured errors, signals. Each blocking call takes a deadline, so a child that hangs fails its
 * test instead of stalling the run. The last test relies on scope, as leaving the block must end a
 * child that still sleeps.
 */
#include "host/core/ChildProcess.h"

#include "host/core/TemporaryFolder.h"
#include "tests/support/Files.h"

#include <csignal>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The deadline is a point in time, so it is made afresh for each call; 20s is a ceiling, not a
// delay.
ChildProcess::Deadline In(std::chrono::milliseconds time)
{
    return ChildProcess::Clock::now() + time;
}

TEST(ChildProcess, TalksInLinesAndSeesOnlyWhatItWasGiven)
{
    const TemporaryFolder folder;
    // The shell takes "a; b" as $0, unsplit. HOME is not in the given environment, so it expands
    // to nothing and leaves the space after 1.
    const auto child = ChildProcess::Start({.arguments = {"sh", "-c", "echo \"$0 $A $HOME\"; pwd; cat; exit 3", "a; b"},
                                            .folder = folder.Path(),
                                            .environment = {"A=1"}});
    ASSERT_TRUE(child);
    EXPECT_EQ(child->ReadLine(In(20s)), "a; b 1 ");
    EXPECT_EQ(child->ReadLine(In(20s)), folder.Path());
    // Without a newline this is no line yet: the read times out, but the four bytes must stay for
    // the next read.
    ASSERT_TRUE(child->Write("half", In(20s)));
    EXPECT_EQ(child->ReadLine(In(50ms)), std::nullopt);
    ASSERT_TRUE(child->Write(" a line\n", In(20s)));
    EXPECT_EQ(child->ReadLine(In(20s)), "half a line");
    // The shell reaches exit 3 only once cat sees the end of its input.
    child->CloseInput();
    EXPECT_EQ(child->Wait(In(20s)).value().status, 3);
    EXPECT_FALSE(child->Write("too late", In(20s)));
}

TEST(ChildProcess, KeepsTheFirstOfItsErrorsAndNeverWaitsOnThem)
{
    // More than a pipe holds goes to the error stream before the output that the host waits for.
    const char* script = "echo first >&2; head -c 200000 /dev/zero | tr '\\0' x >&2; echo done";
    const auto keeping = ChildProcess::Start({.arguments = {"sh", "-c", script}, .keepErrors = true});
    ASSERT_TRUE(keeping);
    EXPECT_EQ(keeping->ReadLine(In(20s)), "done");
    ASSERT_TRUE(keeping->Wait(In(20s)));
    const std::string errors = keeping->TakeErrors();
    // The script writes 200006 bytes of errors; the first 4096 are kept, and taking them empties
    // the store.
    EXPECT_EQ(errors.size(), 4096U);
    EXPECT_TRUE(errors.starts_with("first\nxxx")) << errors.substr(0, 20);
    EXPECT_EQ(keeping->TakeErrors(), "");

    // Errors that nobody keeps must still be drained, or tr would block on a full pipe and "done"
    // would never come.
    const auto dropping = ChildProcess::Start({.arguments = {"sh", "-c", script}});
    EXPECT_EQ(dropping->ReadLine(In(20s)), "done");
    ASSERT_TRUE(dropping->Wait(In(20s)));
    EXPECT_EQ(dropping->TakeErrors(), "");
}

TEST(ChildProcess, TellsAReportedFailureFromAWarning)
{
    // The word counts in any case, in the plural and at the end of a longer word, but not when
    // other letters follow it.
    const std::pair<const char*, bool> cases[] = {
        {"GPL Ghostscript 10.00.0: ERROR: ioerror (-12) on closing pdfwrite device.", true},
        {"Fontconfig error: Cannot load default config file", true},
        {"2 Errors found", true},
        {"VMerror", true},
        {"Page object was reserved for an Annotation destination, but no such page was drawn.", false},
        {"errorless, erroring", false},
        {"", false},
    };
    for (const auto& [words, failure] : cases)
        EXPECT_EQ(ReportsFailure(words), failure) << words;
}

TEST(ChildProcess, AMissingProgramDoesNotStart)
{
    EXPECT_FALSE(ChildProcess::Start({.arguments = {"pagewell-no-such-program"}}));
}

TEST(ChildProcess, IsBoundedAndGoesWithItsScopeAsItsFolderDoes)
{
    std::string path;
    pid_t id = 0;
    {
        const TemporaryFolder folder;
        path = folder.Path();
        // The read holds the shell until the limit is set. With exec, yes takes over the same
        // process, so its signal is reported directly and not as a shell's exit status.
        const auto writer = ChildProcess::Start({.arguments = {"sh", "-c", "read go; exec yes >big"}, .folder = path});
        ASSERT_TRUE(writer->SetLimits({.fileBytes = 1000}) && writer->Write("\n", In(20s)));
        EXPECT_EQ(writer->Wait(In(20s)).value().signal, SIGXFSZ);
        EXPECT_EQ(folder.Read("big").value().size(), 1000U);

        // Since exec keeps the process ID, the number that the shell prints is that of sleep.
        const auto sleeper = ChildProcess::Start({.arguments = {"sh", "-c", "echo $$; exec sleep 1000"}});
        id = std::stoi(sleeper->ReadLine(In(20s)).value());
        EXPECT_FALSE(sleeper->Wait(In(10ms)));
    }
    // Signal 0 only probes. It would still succeed on a zombie, so the child must have been reaped
    // as well as killed.
    EXPECT_NE(kill(id, 0), 0);
    EXPECT_FALSE(FileExists(path));
}

} // namespace
