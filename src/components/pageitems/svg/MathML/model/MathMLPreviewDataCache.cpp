/*
 * Keeps rendered previews of math in the session's preferences, so that they can be found again by
 * key. CachePreview and CachePreviews put records on a command, whose Do hands them to the cache;
 * LookupPreview reads the cache directly. The cache is a stored list plus an index in memory from
 * key to position, and the index has to be rebuilt whenever the list changes.
 */
#include "components/pageitems/svg/MathML/IMathMLPreviewDataCache.h"
#include "components/pageitems/svg/MathML/model/SessionCommand.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"

#include <unordered_map>

namespace {

struct FNV1aHash {
    size_t operator()(const std::string& key) const
    {
        uint64_t hash = 0xCBF29CE484222325;
        // The bytes are taken as unsigned: a signed 0xC3 would widen with its upper bits set and
        // give another hash. The product wraps at 64 bits, as FNV-1a wants.
        for (const unsigned char byte : key)
            hash = (hash ^ byte) * 0x100000001B3;
        return hash;
    }
};

class MathMLPreviewDataCache final : public CXoUnknown<IMathMLPreviewDataCache> {
public:
    using CXoUnknown::CXoUnknown;

    void AddRecords(const MathMLPreviewRecords& records) override
    {
        PreDirty();
        for (const MathMLPreviewRecord& record : records) {
            // A known key is replaced in place, so the old positions stay right while the loop
            // runs. With a and b in the list, adding b and c overwrites position 1 and appends c
            // at position 2.
            if (const auto found = fIndex.find(record.key); found != fIndex.end())
                fRecords[found->second] = record;
            else
                fRecords.push_back(record);
        }
        RebuildIndex();
    }

    bool LookupRecord(const std::string& key, MathMLPreviewRecord* record) const override
    {
        const auto found = fIndex.find(key);
        if (found != fIndex.end())
            *record = fRecords[found->second];
        return found != fIndex.end();
    }

    void ReadWrite(IXoStream* stream)
    {
        // This order, with second before first, is the stored format; it differs from the order of
        // the record's members.
        stream->XferList(fRecords, [stream](MathMLPreviewRecord& record) {
            stream->XferAll(record.key, record.second.svg, record.second.bounds, record.first.svg, record.first.bounds);
        });
        // Only the list is stored, so the index has to be made anew after reading.
        if (stream->IsReading())
            RebuildIndex();
    }

private:
    void RebuildIndex()
    {
        fIndex.clear();
        for (size_t position = 0; position < fRecords.size(); ++position)
            fIndex.emplace(fRecords[position].key, position);
    }

    MathMLPreviewRecords fRecords;
    /// The position of the first record with each key.
    std::unordered_map<std::string, size_t, FNV1aHash> fIndex;
};

class CacheMathMLPreviewDataCmdData final : public CXoUnknown<ICacheMathMLPreviewDataCmdData> {
public:
    using CXoUnknown::CXoUnknown;

    void SetRecords(const MathMLPreviewRecords& records) override { fRecords = records; }

    void SetRecord(const std::string& key, MathMLPreviewRendering first, MathMLPreviewRendering second) override
    {
        // Replaces whatever was set before. The braces follow the order of the record's members,
        // and both renderings have the same type, so swapping them would still compile.
        fRecords = {{std::move(first), std::move(second), key}};
    }

    const MathMLPreviewRecords& GetRecords() const override { return fRecords; }

private:
    MathMLPreviewRecords fRecords;
};

class CacheMathMLPreviewDataCmd final : public SessionCommand {
public:
    using SessionCommand::SessionCommand;

private:
    void Do() override
    {
        // The temporary InterfacePtr lives until AddRecords has returned, and so covers the use of
        // the records it refers to.
        QuerySessionPreferences<IMathMLPreviewDataCache>()->AddRecords(
            InterfacePtr<ICacheMathMLPreviewDataCmdData>(this)->GetRecords());
    }
};

class MathMLPreviewDataCacheUtils final : public CXoUnknown<IMathMLPreviewDataCacheUtils> {
public:
    using CXoUnknown::CXoUnknown;

    ErrorCode CachePreviews(const MathMLPreviewRecords& records) override
    {
        const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kCacheMathMLPreviewDataCmdBoss);
        InterfacePtr<ICacheMathMLPreviewDataCmdData>(command)->SetRecords(records);
        return CmdUtils::ProcessCommand(command);
    }

    ErrorCode CachePreview(const std::string& key, const MathMLPreviewRendering& first,
                           const MathMLPreviewRendering& second) override
    {
        const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kCacheMathMLPreviewDataCmdBoss);
        InterfacePtr<ICacheMathMLPreviewDataCmdData>(command)->SetRecord(key, first, second);
        return CmdUtils::ProcessCommand(command);
    }

    bool LookupPreview(const std::string& key, MathMLPreviewRendering* first,
                       MathMLPreviewRendering* second) const override
    {
        // A copy of the cached record, so moving the renderings out of it leaves the cache whole.
        MathMLPreviewRecord record;
        // Both outputs are left alone when the key is not found.
        if (!QuerySessionPreferences<IMathMLPreviewDataCache>()->LookupRecord(key, &record))
            return false;
        *first = std::move(record.first);
        *second = std::move(record.second);
        return true;
    }
};

} // namespace

REGISTER_PERSISTENT_IMPLEMENTATION(MathMLPreviewDataCache, kMathMLPreviewDataCacheImpl);
REGISTER_IMPLEMENTATION(CacheMathMLPreviewDataCmdData, kCacheMathMLPreviewDataCmdDataImpl);
REGISTER_IMPLEMENTATION(CacheMathMLPreviewDataCmd, kCacheMathMLPreviewDataCmdImpl);
REGISTER_IMPLEMENTATION(MathMLPreviewDataCacheUtils, kMathMLPreviewDataCacheUtilsImpl);
