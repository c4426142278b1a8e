#pragma once

#include "sdk/engine/EngineHandle.h"

#include <cstdint>
#include <string>
#include <string_view>

/// An interned text: while an atom lives, every atom of the same text is that atom.
struct NEXStringAtom {
    /// The atom of a text, with one more reference.
    static NEXStringAtom* Intern(std::string_view text);

    void AddRef();
    void Release();
    const char* GetText() const { return fText.c_str(); }

private:
    explicit NEXStringAtom(std::string_view text) : fText(text) {}

    const std::string fText;
    int64_t fCount = 0;
};
