#include "app/CommandRun.h"

#include <clocale>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    // A standard stream that the caller closed stays taken, so that no file that the run opens gets its number and is
    // taken for it.
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (fcntl(stream, F_GETFD) < 0 && open("/dev/null", O_RDONLY) != stream)
            return CommandRun::kFailed;
    // As the host does, so that the plug-in runs in the user's locale; what it writes does not depend on it.
    setlocale(LC_ALL, "");
    return CommandRun().Main({argv + 1, argv + argc});
}
