#pragma once

#include <cstdint>
#include <mutex>
#include <string>

/// The few calls that differ between operating systems.
namespace Platform {

/// The path of the library that holds this code; empty when it cannot be told.
std::string GetModuleFileName();

/// Milliseconds since some fixed moment.
uint32_t GetTickCount();
/// The same clock in sixtieths of a second, the unit of progress and cancel polls.
int32_t GetSixtieths();

/// A lock that its owner may take again, and that spins briefly before it sleeps.
class CriticalSection {
public:
    void lock();
    void unlock() { fMutex.unlock(); }

private:
    std::recursive_mutex fMutex;
};

} // namespace Platform
