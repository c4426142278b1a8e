#pragma once

#include "rxe/RXEObject.h"

#include <span>
#include <string>

namespace RXE {

/// A source of bytes with a position.
class RXEFileReader : public RXEObject {
public:
    /// Fills the buffer as far as it can and answers the count: 0 at the end or on failure.
    virtual size_t Read(std::span<uint8_t> buffer) = 0;
    /// Moves to a position counted from the start.
    virtual void Seek(uint64_t position) = 0;
    /// The current position.
    virtual uint64_t Tell() = 0;
    /// Lets go of the file until `Reopen`.
    virtual void Close() = 0;
    /// Opens again what `Close` closed, and answers whether it is open.
    virtual bool Reopen() = 0;
    /// Whether the reader can be read.
    virtual bool IsOpen() const = 0;
    /// The file's path; empty when it has none.
    virtual std::string GetName() const = 0;
};

/// Opens the plate files of a separated image.
class RXEFileReaderFactory : public RXEObject {
public:
    /// A new reader of the file, or none when it cannot be opened.
    virtual Ref<RXEFileReader> Create(const std::string& path) = 0;
};

/// Whether there is a reader and it is open, after reopening it if need be.
bool EnsureReaderOpen(const Ref<RXEFileReader>& file);

/// Reads up to `count` more bytes onto the end of `bytes` and answers how many came.
size_t AppendBytes(RXEFileReader& file, size_t count, std::string& bytes);

/// Up to `count` bytes from `offset` on.
std::string ReadBytesAt(RXEFileReader& file, uint64_t offset, size_t count);

} // namespace RXE
