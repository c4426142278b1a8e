#pragma once

#include "sdk/engine/EngineHandle.h"
#include "sdk/postscript/IqdfUnknown.h"

#include <span>
#include <string>

/// The font of a text run.
class IvrnFont : public IqdfUnknown {
public:
    enum class Kind { kSimple = 0, kHorizontalComposite = 1, kVerticalComposite = 2 };

    /// The PostScript name, without the prefix of a subset.
    virtual std::string GetName() const = 0;
    virtual Kind GetKind() const = 0;
    /// Fills in the design coordinates of a multiple-master instance and answers how many there are.
    virtual size_t GetDesignVector(std::span<float> values) const = 0;
    /// The font engine's font, lent.
    virtual NEXContainerHandle GetEngineFont() const = 0;
};

/// What the bytes of a text run mean.
class IvrnEncoding : public IqdfUnknown {
public:
    /// Empty for an encoding that rests on no CMap.
    virtual std::string GetCMapName() const = 0;
    /// The font engine's encoding, lent.
    virtual NEXContainerHandle GetEngineEncoding() const = 0;
};
