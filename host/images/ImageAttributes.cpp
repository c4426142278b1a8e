/*
 * Keeps an image's tagged values as raw byte strings in a list that is searched from front to
 * back. SetBytes first removes the tag's old entry, so that a search finds the new value. Each
 * change to the list by SetBytes or Remove is announced with PreDirty beforehand, and an attempt
 * that would change nothing returns before that call.
 */
#include "host/core/BossTable.h"
#include "sdk/images/IImageAttributes.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/streams/IXoStream.h"

#include <algorithm>

namespace {

class ImageAttributes final : public CXoUnknown<IImageAttributes> {
public:
    using CXoUnknown::CXoUnknown;

    bool Has(ImageTag tag) const override { return Find(tag) != nullptr; }

    // A missing tag and a tag with an empty value both give an empty span; Has tells them apart.
    // The span refers to the stored string, so use it before the entries change again.
    ByteSpan GetBytes(ImageTag tag) const override
    {
        const Entry* entry = Find(tag);
        return entry ? AsBytes(entry->bytes) : ByteSpan();
    }

    void SetBytes(ImageTag tag, ByteSpan bytes) override
    {
        // The bytes are copied before Remove runs, so a caller may pass in a span that GetBytes of
        // this object returned.
        Entry entry{tag, std::string(AsText(bytes))};
        if (const Entry* old = Find(tag); old && *old == entry)
            return;
        Remove(tag);
        PreDirty();
        fEntries.push_back(std::move(entry));
    }

    void Remove(ImageTag tag) override
    {
        if (!Has(tag))
            return;
        PreDirty();
        std::erase_if(fEntries, [tag](const Entry& entry) { return entry.tag == tag; });
    }

    void CopyFrom(const IImageAttributes* other) override
    {
        // Null or another implementation of the interface fails the cast and leaves the entries as
        // they are.
        if (const auto* attributes = dynamic_cast<const ImageAttributes*>(other))
            SetIfChanged(fEntries, attributes->fEntries);
    }

    void ReadWrite(IXoStream* stream) { stream->Xfer(fEntries); }

private:
    struct Entry {
        ImageTag tag{};
        std::string bytes;

        bool operator==(const Entry&) const = default;
        void ReadWrite(IXoStream* stream) { stream->XferAll(tag, bytes); }
    };

    const Entry* Find(ImageTag tag) const
    {
        const auto found =
            std::find_if(fEntries.begin(), fEntries.end(), [tag](const Entry& entry) { return entry.tag == tag; });
        return found == fEntries.end() ? nullptr : &*found;
    }

    std::vector<Entry> fEntries;
};

HOST_IMPLEMENTATION(ImageAttributes);

const BossTable kBosses{Boss(kImageAttributesBoss, {{IID_IIMAGEATTRIBUTES, Host("ImageAttributes")}})};

} // namespace
