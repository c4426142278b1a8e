#include "fuzz/FuzzBytes.h"

#include "host/core/RunningHost.h"

void StartHostOnce()
{
    // It lives as long as the process: the fuzzer ends with exit, not with a return.
    static RunningHost* const host = new RunningHost;
    (void)host;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartHostOnce();
    return 0;
}
