#pragma once

#include "sdk/objects/InterfacePtr.h"
#include "sdk/streams/IXferBytes.h"
#include "sdk/values/PWFile.h"

#include <memory>
#include <string_view>

/// The bytes of a file, mapped read-only into memory.
class IMappedBytes {
public:
    virtual ~IMappedBytes() = default;

    virtual std::string_view Bytes() const = 0;
    /// Says that these bytes will not be read again soon, so that the memory that holds them may be given back; they
    /// stay readable. Safe on any thread.
    virtual void Release(uint64_t offset, uint64_t length) const = 0;
};

/// Each function answers an open stream, or null when it cannot be opened.
namespace StreamUtil {

/// A stream over a regular file; its boss answers `IFileData`.
InterfacePtr<IXoStream> CreateFileStreamRead(const PWFile& file);
/// Creates or empties the file; its boss answers `IFileData`.
InterfacePtr<IXoStream> CreateFileStreamWrite(const PWFile& file);

/// Reads bytes that the caller keeps alive. `boss` may be a class derived from `kMemoryStreamBoss`.
InterfacePtr<IXoStream> CreatePointerStreamRead(const void* bytes, int64_t length, ClassID boss = kMemoryStreamBoss);
/// Reads bytes that the stream takes over.
InterfacePtr<IXoStream> CreateMemoryStreamRead(std::string bytes, ClassID boss = kMemoryStreamBoss);
/// Reads through a store that the stream takes over.
InterfacePtr<IXoStream> CreateMemoryStreamRead(std::unique_ptr<IXferBytes> store);
/// These go through a store that the caller keeps alive, from its present position.
InterfacePtr<IXoStream> CreateMemoryStreamRead(IXferBytes* store);
InterfacePtr<IXoStream> CreateMemoryStreamWrite(IXferBytes* store);

/// Reads the bytes of a `kStreamObjectBoss` object.
InterfacePtr<IXoStream> CreateDBStreamRead(IDataBase* database, UID object);
/// Replaces the bytes of a `kStreamObjectBoss` object, when the stream is flushed, closed or released.
InterfacePtr<IXoStream> CreateDBStreamWrite(IDataBase* database, UID object);

/// All the bytes of a stream from `CreateFileStreamRead`, mapped read-only from the file that it has open, for as long
/// as the answer is kept; null for another stream, an empty file or one that cannot be mapped.
std::unique_ptr<const IMappedBytes> MapFileStream(IXoStream* stream);

/// Copies up to `limit` bytes from the position of `from`; false when either stream fails.
bool CopyStream(IXoStream* from, IXoStream* to, int64_t limit = INT64_MAX);

} // namespace StreamUtil
