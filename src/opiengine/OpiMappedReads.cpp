#include "opiengine/OpiMappedReads.h"

#include <csetjmp>

namespace {

struct GuardedRead {
    sigjmp_buf back;
    std::string_view memory;
};

/// The read that this thread guards, if any. It is set before the read, so that the handler never has to make room
/// for it.
thread_local GuardedRead* tGuardedRead = nullptr;
struct sigaction gEarlierAction {};

void OnBusError(int signal, siginfo_t* info, void* context)
{
    const GuardedRead* const read = tGuardedRead;
    const auto* const address = static_cast<const char*>(info->si_addr);
    if (read && address >= read->memory.data() && address < read->memory.data() + read->memory.size())
        siglongjmp(const_cast<GuardedRead*>(read)->back, 1);
    if ((gEarlierAction.sa_flags & SA_SIGINFO) && gEarlierAction.sa_sigaction) {
        gEarlierAction.sa_sigaction(signal, info, context);
    } else if (gEarlierAction.sa_handler != SIG_DFL && gEarlierAction.sa_handler != SIG_IGN) {
        gEarlierAction.sa_handler(signal);
    } else {
        // The faulting instruction runs again and meets the action that was there before.
        sigaction(SIGBUS, &gEarlierAction, nullptr);
    }
}

} // namespace

OpiMappedReads::OpiMappedReads()
{
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &gEarlierAction);
}

OpiMappedReads::~OpiMappedReads()
{
    sigaction(SIGBUS, &gEarlierAction, nullptr);
}

bool OpiReadMapped(std::string_view memory, void (*read)(void* data), void* data)
{
    GuardedRead guarded{.memory = memory};
    GuardedRead* const outer = tGuardedRead;
    if (sigsetjmp(guarded.back, 1) != 0) {
        tGuardedRead = outer;
        return false;
    }
    tGuardedRead = &guarded;
    read(data);
    tGuardedRead = outer;
    return true;
}
