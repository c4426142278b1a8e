#pragma once

#include "enginebinding/NEXWrapper.h"
#include "sdk/engine/TDXColorProcs.h"

/// Whether the colour engine is available.
inline bool EnsureOKTInterface2()
{
    return NEXTable<OKTProcs>::Load() != nullptr;
}

/// An ICC profile of the colour engine.
class COKTProfile : public NEXInterfaceWrapper<OKTProcs, NEXReference<OKTProcs>> {
public:
    using NEXWrapper::NEXWrapper;

    /// Empty when the bytes are no profile, or without the colour engine.
    static COKTProfile MakeBufferProfile(std::span<const uint8_t> bytes)
    {
        return NEXNew<COKTProfile>(&OKTProcs::MakeBufferProfile, bytes);
    }
    /// A built-in profile; empty without the colour engine.
    static COKTProfile ProfileFromCode(OKTProfileCode code)
    {
        return NEXNew<COKTProfile>(&OKTProcs::ProfileFromCode, code);
    }

    /// Equal for profiles of equal bytes.
    uint64_t ProfileID() const { return Ask(&OKTProcs::ProfileID); }
    /// The profile's name for people, in UTF-8.
    std::string ProfileDescription() const { return Ask(&OKTProcs::ProfileDescription); }
    /// The PostScript colour-space array that means the same; empty when there is none.
    std::string ExtractCSA() const { return Ask(&OKTProcs::ExtractCSA); }
};
