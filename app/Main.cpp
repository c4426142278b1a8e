#include "app/CommandRun.h"

int main(int argc, char** argv)
{
    return CommandRun().Main({argv + 1, argv + argc});
}
