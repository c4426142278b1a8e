#include "host/core/ChildProcess.h"

#include "host/core/TemporaryFolder.h"
#include "tests/support/Files.h"

#include <csignal>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

ChildProcess::Deadline In(std::chrono::milliseconds time)
{
    return ChildProcess::Clock::now() + time;
}

TEST(ChildProcess, TalksInLinesAndSeesOnlyWhatItWasGiven)
{
    const TemporaryFolder folder;
    const auto child = ChildProcess::Start({.arguments = {"sh", "-c", "echo \"$0 $A $HOME\"; pwd; cat; exit 3", "a; b"},
                                            .folder = folder.Path(),
                                            .environment = {"A=1"}});
    ASSERT_TRUE(child);
    EXPECT_EQ(child->ReadLine(In(20s)), "a; b 1 ");
    EXPECT_EQ(child->ReadLine(In(20s)), folder.Path());
    ASSERT_TRUE(child->Write("half", In(20s)));
    EXPECT_EQ(child->ReadLine(In(50ms)), std::nullopt);
    ASSERT_TRUE(child->Write(" a line\n", In(20s)));
    EXPECT_EQ(child->ReadLine(In(20s)), "half a line");
    child->CloseInput();
    EXPECT_EQ(child->Wait(In(20s)).value().status, 3);
    EXPECT_FALSE(child->Write("too late", In(20s)));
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
        const auto writer = ChildProcess::Start({.arguments = {"sh", "-c", "read go; exec yes >big"}, .folder = path});
        ASSERT_TRUE(writer->SetLimits({.fileBytes = 1000}) && writer->Write("\n", In(20s)));
        EXPECT_EQ(writer->Wait(In(20s)).value().signal, SIGXFSZ);
        EXPECT_EQ(folder.Read("big").value().size(), 1000U);

        const auto sleeper = ChildProcess::Start({.arguments = {"sh", "-c", "echo $$; exec sleep 1000"}});
        id = std::stoi(sleeper->ReadLine(In(20s)).value());
        EXPECT_FALSE(sleeper->Wait(In(10ms)));
    }
    EXPECT_NE(kill(id, 0), 0);
    EXPECT_FALSE(FileExists(path));
}

} // namespace
