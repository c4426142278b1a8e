/*
 * Runs helper programs for the tests, with plain files in a scratch folder as their standard
 * streams. RunProgram reports how the program ended, OutputOf turns a nonzero status into an
 * exception, and DecodedByDjpeg builds on that.
 */
#include "tests/support/Programs.h"

#include "tests/support/Files.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

ProgramResult RunProgram(const std::vector<std::string>& arguments, std::string_view input, const std::string& folder)
{
    // Unlike pipes, files cannot fill up and block the child while the parent waits for it.
    const ScratchFolder files;
    const std::string in = files.Write("in", input), out = files.Path("out"), err = files.Path("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT, 0600);
    // File actions run in the order they were added, so the streams are opened before the folder
    // changes.
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (error != 0 || waitpid(child, &status, 0) != child)
        throw std::runtime_error("cannot run " + arguments[0]);
    // A program ended by signal 9 gives 128 + 9 = 137.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadFile(out), ReadFile(err)};
}

std::string OutputOf(const std::vector<std::string>& arguments, std::string_view input, const std::string& folder)
{
    ProgramResult result = RunProgram(arguments, input, folder);
    if (result.status != 0)
        throw std::runtime_error(arguments[0] + " ended with " + std::to_string(result.status) + ": " + result.err +
                                 result.out.substr(0, 2000));
    // A member is not moved implicitly on return.
    return std::move(result.out);
}

std::string DecodedByDjpeg(const std::string& jpeg)
{
    const std::string picture = OutputOf({"djpeg", "-pnm"}, jpeg);
    return picture.substr(picture.find("\n255\n") + 5);
}
