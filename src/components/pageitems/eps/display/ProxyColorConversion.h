#pragma once

#include "enginebinding/CTDXColorSpace.h"
#include "sdk/drawing/GraphicsData.h"

#include <optional>

/// The colours into which proxies are converted for a port.
struct ProxyColorConversion {
    /// The key under which a proxy is cached when its colours depend on no profile.
    static constexpr uint64_t kPlainKey = 1;

    TDXColorFamily family = TDXColorFamily::kRGB;
    /// Empty without colour management.
    CTDXColorSpace space;
    /// Tells the converted copies of a proxy apart in the session's cache.
    uint64_t key = kPlainKey;
};

/// Nothing when the port wants proxies in their own colours.
std::optional<ProxyColorConversion> GetProxyColorConversion(const IXoUnknown* item, const GraphicsData* data);
