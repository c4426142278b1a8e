#pragma once

#include <chrono>
#include <cstdint>

namespace MemUtils {

uint64_t GetAvailPhysicalMem();
/// The largest block that it is sensible to ask for.
uint64_t GetAvailContiguous();

} // namespace MemUtils

/// Long work that takes no events says here that it is alive, so that a watcher does not take the host for hung.
namespace MainThreadTimer {

void UpdateTimestamp();
/// When that was last said; may be asked on any thread.
std::chrono::steady_clock::time_point GetTimestamp();

} // namespace MainThreadTimer

/// The language and the product that the host runs as.
struct XoLocaleId {
    enum Product : uint8_t { kLayoutProduct = 0x01, kServerProduct = 0x04, kUnknownProduct = 0xFF };

    /// The product is in the high byte.
    uint16_t featureSet = kLayoutProduct << 8;

    /// Whether the product has documents open in front of a user.
    bool IsInteractive() const { return featureSet >> 8 != kServerProduct && featureSet >> 8 != kUnknownProduct; }
};

namespace WLocaleSetting {

XoLocaleId GetLocale();

} // namespace WLocaleSetting
