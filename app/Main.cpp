#include "app/CommandRun.h"

#include <clocale>

int main(int argc, char** argv)
{
    // As the host does, so that the plug-in runs in the user's locale; what it writes does not depend on it.
    setlocale(LC_ALL, "");
    return CommandRun().Main({argv + 1, argv + argc});
}
