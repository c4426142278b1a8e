/*
 * An in-memory store of byte strings by key, which copies bytes both in and out.
 */
#include "sdk/postscript/VRN.h"

#include <map>

namespace {

class Dictionary final : public qdf_BaseClass<IvrnDictionary> {
public:
    VRNStatus GetBytes(std::string_view key, uint32_t& size, void* buffer) const override
    {
        const auto entry = fEntries.find(key);
        if (entry == fEntries.end())
            return kVRNNoItem;
        // `size` is the buffer's room on entry and the number of bytes copied on return: 10 stored
        // bytes and room for 4 give 4.
        size = static_cast<uint32_t>(entry->second.copy(static_cast<char*>(buffer), size));
        return kVRNSuccess;
    }

    VRNStatus SetBytes(std::string_view key, uint32_t size, const void* buffer) override
    {
        fEntries[std::string(key)].assign(static_cast<const char*>(buffer), size);
        return kVRNSuccess;
    }

private:
    std::map<std::string, std::string, std::less<>> fEntries;
};

} // namespace

VRNPtr<IvrnDictionary> VRNNewDictionary()
{
    return MakeVRN<Dictionary>();
}
