/*
 * Serves a caller's string view as seekable input and totals the bytes handed out; the viewed text
 * must outlive it.
 */
#pragma once

#include "components/pageitems/eps/dsc/scanner/DSCInput.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

/// Text for the comment scanner that arrives in reads of at most `chunk` bytes.
struct DSCTextInput final : DSCInput {
    explicit DSCTextInput(std::string_view whole, size_t most = SIZE_MAX) : text(whole), chunk(most) {}

    size_t Read(std::span<char> buffer) override
    {
        const size_t count = text.copy(buffer.data(), std::min(buffer.size(), chunk), position);
        position += count;
        bytesRead += count;
        return count;
    }
    // Stops at the end, since `copy` throws when its start lies past the size: with 10 bytes,
    // seeking to 12 gives 10.
    void Seek(uint64_t to) override { position = std::min<uint64_t>(to, text.size()); }
    uint64_t Tell() override { return position; }

    std::string_view text;
    size_t chunk;
    size_t position = 0;
    size_t bytesRead = 0;
};
