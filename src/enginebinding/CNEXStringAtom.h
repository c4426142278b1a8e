#pragma once

#include "sdk/engine/EngineHandle.h"

/// One reference to an interned text of the engine.
class CNEXStringAtom {
public:
    CNEXStringAtom() = default;
    explicit CNEXStringAtom(const char* text);
    /// Takes over the caller's reference when `adopt` is set, else adds one.
    CNEXStringAtom(NEXStringAtomHandle atom, bool adopt);
    CNEXStringAtom(const CNEXStringAtom& other) : CNEXStringAtom(other.fAtom, false) {}
    CNEXStringAtom& operator=(CNEXStringAtom other) noexcept;
    ~CNEXStringAtom();

    explicit operator bool() const { return fAtom != nullptr; }
    NEXStringAtomHandle Get() const { return fAtom; }
    /// Equal texts have equal addresses; null when the atom is empty.
    const char* GetText() const { return fText; }

private:
    NEXStringAtomHandle fAtom = nullptr;
    const char* fText = nullptr;
};
