// Owners for what comes from the host: its memory and its streams.
#pragma once

#include "opiengine/OpiReaderFileProcs.h"
#include "sdk/support/CheckedMath.h"

#include <memory>
#include <new>
#include <span>
#include <utility>

struct OpiDeleter {
    void (*free)(void*) = nullptr;

    template <class Object>
    void operator()(Object* object) const
    {
        object->~Object();
        free(object);
    }
};

/// An object in the host's memory.
template <class Object>
using OpiOwned = std::unique_ptr<Object, OpiDeleter>;

/// Makes an object in the host's memory; null when there is none.
template <class Object, class... Arguments>
OpiOwned<Object> OpiNew(const OpiReaderFileProcs& procs, Arguments&&... arguments)
{
    void* block = procs.alloc(sizeof(Object));
    return {block ? new (block) Object(std::forward<Arguments>(arguments)...) : nullptr, {procs.free}};
}

/// An array in the host's memory, empty until `Allocate` succeeds.
template <class Element>
class OpiArray {
public:
    OpiArray() = default;
    OpiArray(OpiArray&& other) noexcept { Swap(other); }
    OpiArray& operator=(OpiArray other) noexcept
    {
        Swap(other);
        return *this;
    }
    ~OpiArray()
    {
        std::destroy(begin(), end());
        if (fData)
            fFree(fData);
    }

    /// Drops the elements and makes `count` zeroed ones; false without memory.
    [[nodiscard]] bool Allocate(const OpiReaderFileProcs& procs, uint64_t count)
    {
        *this = {};
        if (count == 0)
            return true;
        const auto size = CheckedMultiply<size_t>(count, sizeof(Element));
        fData = size ? static_cast<Element*>(procs.alloc(*size)) : nullptr;
        if (!fData)
            return false;
        fSize = count;
        fFree = procs.free;
        std::uninitialized_value_construct(begin(), end());
        return true;
    }

    /// Hands the block to the caller, who frees it.
    [[nodiscard]] Element* Release()
    {
        fSize = 0;
        return std::exchange(fData, nullptr);
    }

    Element* data() const { return fData; }
    size_t size() const { return fSize; }
    bool empty() const { return fSize == 0; }
    Element* begin() const { return fData; }
    Element* end() const { return fData + fSize; }
    Element& operator[](size_t index) const { return fData[index]; }
    std::span<Element> Span() const { return {fData, fSize}; }

private:
    void Swap(OpiArray& other)
    {
        std::swap(fData, other.fData);
        std::swap(fSize, other.fSize);
        std::swap(fFree, other.fFree);
    }

    Element* fData = nullptr;
    size_t fSize = 0;
    void (*fFree)(void*) = nullptr;
};

struct OpiStreamCloser {
    void (*closeStream)(OpiStream) = nullptr;

    void operator()(OpiStream stream) const { closeStream(stream); }
};

/// A host stream that is closed at the end of its scope.
using OpiOwnedStream = std::unique_ptr<void, OpiStreamCloser>;

/// Opens the file at `path` and answers the host's code.
inline OpiCode OpiOpenStream(const OpiReaderFileProcs& procs, const char* path, OpiOwnedStream& stream)
{
    OpiStream opened = nullptr;
    const OpiCode code = procs.openStream(&opened, path);
    stream = {code == kOpiNoError ? opened : nullptr, {procs.closeStream}};
    return code;
}
