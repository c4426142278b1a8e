#pragma once

#include "opiengine/OpiMemory.h"

#include <string_view>

/// The 32 KB of the input that the engine can see. Places in it are offsets from its start.
class OpiWindow {
public:
    static constexpr size_t kSize = 32768;
    /// What a search answers when it finds nothing; it lies after every place.
    static constexpr size_t kNowhere = std::string_view::npos;

    /// False without memory.
    [[nodiscard]] bool Create(const OpiReaderFileProcs& procs);
    /// Goes back to the start of an input.
    void Reset();

    /// Takes from the front of `block` as much as there is room for.
    void Fill(std::string_view& block);
    /// Drops what lies before the position.
    void DropPassed();
    /// Counts bytes that went by outside the window, which must be empty; `last` was the last of them.
    void PassedBy(uint64_t count, char last);

    std::string_view Held() const { return {fBuffer.data() + fStart, fHeld}; }
    /// What is held from the position on.
    std::string_view Rest() const { return Held().substr(fPosition); }
    size_t Position() const { return fPosition; }
    void MoveTo(size_t place) { fPosition = place; }
    /// The place of a view into the window.
    size_t PlaceOf(std::string_view text) const { return text.data() - Held().data(); }
    uint64_t Consumed() const { return fConsumed; }

    /// Searches find only what begins before this place, so that a comment has 1 KB of its text behind it.
    size_t ScanLimit() const { return std::min(fHeld, kSize - 1024); }
    bool IsLineStart(size_t place) const;
    /// The next occurrence of `text` at or after the position.
    size_t Find(std::string_view text) const { return Find(text, fPosition); }
    size_t Find(std::string_view text, size_t from) const;

private:
    /// Twice the window, which slides through it, and before that the byte which came before the window.
    OpiArray<char> fBuffer;
    size_t fStart = 0;
    size_t fHeld = 0;
    size_t fPosition = 0;
    uint64_t fConsumed = 0;
};
