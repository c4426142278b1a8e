#pragma once

#include <cstdint>
#include <span>

/// The bytes that a scan reads.
class DSCInput {
public:
    /// Fills as much of the buffer as it can and answers how much; 0 is the end of the input.
    virtual size_t Read(std::span<char> buffer) = 0;
    /// Moves to an offset from the start; one past the end leaves nothing to read.
    virtual void Seek(uint64_t position) = 0;
    /// The offset of the next byte that `Read` gives.
    virtual uint64_t Tell() = 0;

protected:
    ~DSCInput() = default;
};
