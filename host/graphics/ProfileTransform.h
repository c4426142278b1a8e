#pragma once

#include "host/graphics/ColorProfile.h"

#include <memory>
#include <mutex>

/// A profile as Little CMS has parsed it. Such a handle must not be shared between threads.
using OpenProfile = std::unique_ptr<void, int (*)(void*)>;
/// Null when the bytes are no profile.
OpenProfile ParseProfile(const std::string& bytes);

/// Little CMS's way from one profile to another: relative colorimetric, with black point compensation. Samples span
/// the ranges of their components. Safe on several threads.
class ProfileTransform {
public:
    /// The process's one transform between the two.
    static std::shared_ptr<const ProfileTransform> Between(const Ref<ColorProfile>& source,
                                                           const Ref<ColorProfile>& destination);
    ProfileTransform(Ref<ColorProfile> source, Ref<ColorProfile> destination);

    /// Converts one colour. Throws when the profiles cannot be joined.
    void Convert(const uint16_t* source, uint16_t* destination) const;
    /// Makes what `Convert` converts through, as its first call would.
    void PrepareToConvert() const;
    /// Converts through a table that takes some tens of milliseconds to make, once.
    void ConvertPixels(const uint8_t* source, uint8_t* destination, size_t count) const;

private:
    struct Pipeline {
        std::once_flag made;
        std::shared_ptr<void> handle;
    };
    void* Prepare(Pipeline& pipeline, uint32_t sampleBytes, uint32_t flags) const;

    Ref<ColorProfile> fSource;
    Ref<ColorProfile> fDestination;
    mutable Pipeline fExact;
    mutable Pipeline fTabulated;
};
