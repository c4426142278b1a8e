/*
 * Makes the streams that read and write files, memory and byte objects in a database. The
 * factories all end in HostStream::Over, which creates a stream boss and attaches a byte store to
 * it; Owning also hands the store to the stream. Stored objects keep their bytes behind a shared
 * pointer that is replaced and not written through, so an open reader keeps the bytes it started
 * with. Writers to such an object collect in memory and store the whole at a flush.
 */
#include "sdk/streams/StreamUtil.h"

#include "host/core/DataImplementations.h"
#include "host/core/FileXferBytes.h"
#include "sdk/streams/CStream.h"

namespace {

/// Bytes that a reader can keep while their object changes or goes.
struct SharedBytes {
    // Copies of this struct share one string.
    std::shared_ptr<std::string> bytes = std::make_shared<std::string>();

    void ReadWrite(IXoStream* stream)
    {
        // Takes a new string instead of filling the old one, which a reader may still hold.
        if (stream->IsReading())
            *this = {};
        stream->XferString(*bytes);
    }
};

using IStoredBytes = IData<SharedBytes, IID_ISTOREDBYTES.value>;
using StoredBytes = PersistentData<IStoredBytes>;

class SharedXferBytes final : public MemoryXferBytes {
public:
    // The base is built from the string before the pointer is moved. Moving the pointer leaves the
    // string where it is, and fShared then keeps it alive as long as these bytes.
    explicit SharedXferBytes(SharedBytes shared) : MemoryXferBytes(*shared.bytes), fShared(std::move(shared)) {}

private:
    SharedBytes fShared;
};

class ObjectXferBytes final : public MemoryXferBytes {
public:
    explicit ObjectXferBytes(InterfacePtr<IStoredBytes> object) : fObject(std::move(object)) {}
    // A stream that is dropped without a flush still stores what was written.
    ~ObjectXferBytes() override { Flush(); }

    int64_t Write(const void* buffer, int64_t count) override
    {
        fChanged = true;
        return MemoryXferBytes::Write(buffer, count);
    }

    void Flush() override
    {
        // The flag is cleared as it is read, so a second flush with no write in between stores
        // nothing. The object gets a new string, which leaves earlier readers their old one.
        if (std::exchange(fChanged, false))
            fObject->Set({std::make_shared<std::string>(GetBytes())});
    }

private:
    InterfacePtr<IStoredBytes> fObject;
    // Starts as true so that a writer that writes nothing still replaces the old contents, with
    // empty bytes.
    bool fChanged = true;
};

class HostStream final : public CStream {
public:
    // The base is constructed before fNothing, so its constructor may keep the address but not use
    // the bytes. They stand in until Attach gives the real ones.
    explicit HostStream(IControllingUnknown* boss) : CStream(boss, &fNothing, true) {}

    // Borrows the bytes, which have to outlive the stream. Null bytes give a null stream.
    static InterfacePtr<IXoStream> Over(IXferBytes* bytes, bool reading, ClassID boss = kMemoryStreamBoss)
    {
        InterfacePtr<IXoStream> stream = bytes ? CreateObject<IXoStream>(boss) : nullptr;
        // The cast relies on the boss having HostStream as its IXoStream, as both stream bosses
        // below do. A caller who passes another boss has to keep to that.
        if (stream)
            static_cast<HostStream*>(stream.get())->Attach(bytes, reading);
        return stream;
    }

    static InterfacePtr<IXoStream> Owning(std::unique_ptr<IXferBytes> bytes, bool reading,
                                          ClassID boss = kMemoryStreamBoss)
    {
        InterfacePtr<IXoStream> stream = Over(bytes.get(), reading, boss);
        // The store keeps its address when its ownership moves, so the attached pointer stays
        // right. If no stream was made, the parameter frees the store.
        if (stream)
            static_cast<HostStream*>(stream.get())->fOwned = std::move(bytes);
        return stream;
    }

    IXferBytes* GetOwned() const { return fOwned.get(); }

private:
    MemoryXferBytes fNothing;
    std::unique_ptr<IXferBytes> fOwned;
};

InterfacePtr<IXoStream> OpenFile(const PWFile& file, bool reading)
{
    InterfacePtr<IXoStream> stream = HostStream::Owning(FileXferBytes::Open(file, reading), reading, kFileStreamBoss);
    SetData<IFileData>(stream, file);
    return stream;
}

HOST_IMPLEMENTATION(HostStream);
HOST_IMPLEMENTATION(StoredBytes);

const BossTable kBosses{
    Boss(kMemoryStreamBoss, {{IID_IXOSTREAM, Host("HostStream")}}),
    Boss(kFileStreamBoss, kMemoryStreamBoss, {{IID_IFILEDATA, Host("FileData")}}),
    Boss(kStreamObjectBoss, {{IID_ISTOREDBYTES, Host("StoredBytes")}}),
};

} // namespace

FileXferBytes* FileBytesOf(IXoStream* stream)
{
    // Both casts give null for a null pointer or another type, so memory streams and streams with
    // borrowed bytes end in null.
    const auto* host = dynamic_cast<HostStream*>(stream);
    return host ? dynamic_cast<FileXferBytes*>(host->GetOwned()) : nullptr;
}

InterfacePtr<IXoStream> StreamUtil::CreateFileStreamRead(const PWFile& file)
{
    return OpenFile(file, true);
}

InterfacePtr<IXoStream> StreamUtil::CreateFileStreamWrite(const PWFile& file)
{
    return OpenFile(file, false);
}

std::unique_ptr<const IMappedBytes> StreamUtil::MapFileStream(IXoStream* stream)
{
    const FileXferBytes* bytes = FileBytesOf(stream);
    return bytes ? bytes->Map() : nullptr;
}

InterfacePtr<IXoStream> StreamUtil::CreatePointerStreamRead(const void* bytes, int64_t length, ClassID boss)
{
    const std::string_view view(static_cast<const char*>(bytes), length);
    return HostStream::Owning(std::make_unique<MemoryXferBytes>(view), true, boss);
}

InterfacePtr<IXoStream> StreamUtil::CreateMemoryStreamRead(std::string bytes, ClassID boss)
{
    // The string moves to shared storage that the stream holds, so the caller need not keep
    // anything.
    const SharedBytes shared{std::make_shared<std::string>(std::move(bytes))};
    return HostStream::Owning(std::make_unique<SharedXferBytes>(shared), true, boss);
}

InterfacePtr<IXoStream> StreamUtil::CreateMemoryStreamRead(std::unique_ptr<IXferBytes> store)
{
    return HostStream::Owning(std::move(store), true);
}

InterfacePtr<IXoStream> StreamUtil::CreateMemoryStreamRead(IXferBytes* store)
{
    return HostStream::Over(store, true);
}

InterfacePtr<IXoStream> StreamUtil::CreateMemoryStreamWrite(IXferBytes* store)
{
    return HostStream::Over(store, false);
}

// The stream reads the bytes as they are now; a later write to the object does not reach it. Null
// when the object has no stored bytes.
InterfacePtr<IXoStream> StreamUtil::CreateDBStreamRead(IDataBase* database, UID object)
{
    const InterfacePtr<IStoredBytes> stored(database, object);
    return stored ? HostStream::Owning(std::make_unique<SharedXferBytes>(stored->Get()), true) : nullptr;
}

// The object changes at a flush or when the stream goes, not at each write.
InterfacePtr<IXoStream> StreamUtil::CreateDBStreamWrite(IDataBase* database, UID object)
{
    const InterfacePtr<IStoredBytes> stored(database, object);
    return stored ? HostStream::Owning(std::make_unique<ObjectXferBytes>(stored), false) : nullptr;
}

bool StreamUtil::CopyStream(IXoStream* from, IXoStream* to, int64_t limit)
{
    constexpr int64_t kBlock = 1 << 16;
    std::string block(kBlock, '\0');
    // With a limit of 100000 the requests are for 65536 bytes, then 34464, then 0. A read of 0
    // ends the loop, whether by limit, end or failure.
    while (const int64_t read = from->XferByte(block.data(), std::min(kBlock, limit))) {
        if (to->XferByte(block.data(), read) != read)
            return false;
        limit -= read;
    }
    // Tells a source that ended from one that failed, as both read 0 bytes.
    return !from->HasFailed();
}
