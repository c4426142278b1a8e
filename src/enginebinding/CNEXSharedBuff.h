#pragma once

#include "enginebinding/NEXWrapper.h"

/// A block of the engine's memory that lives as long as anyone holds it, such as an image made over it.
class CNEXSharedBuff : public NEXInterfaceWrapper<NEXSharedBuffProcs> {
public:
    using NEXWrapper::NEXWrapper;

    /// A buffer of zeros; empty when there is no room.
    static CNEXSharedBuff NewBuffer(size_t size)
    {
        const auto* procs = NEXTable<NEXSharedBuffProcs>::Load();
        return CNEXSharedBuff(procs ? procs->NewBuffer(size) : nullptr, kAdopt);
    }

    std::span<uint8_t> GetData() const { return Ask(&NEXSharedBuffProcs::GetData); }
};
