/*
 * Converts colours between two profiles through Little CMS. `Between` keeps one transform for each
 * ordered pair of profile IDs until the process ends. Each transform has two pipelines, 16-bit for
 * single colours and 8-bit for runs of pixels, and `Prepare` makes each at its first use.
 */
#include "host/graphics/ProfileTransform.h"

#include "host/graphics/GraphicsError.h"

#include <lcms2.h>
#include <map>

OpenProfile ParseProfile(const std::string& bytes)
{
    return {cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size())), cmsCloseProfile};
}

std::shared_ptr<const ProfileTransform> ProfileTransform::Between(const Ref<ColorProfile>& source,
                                                                  const Ref<ColorProfile>& destination)
{
    static std::mutex mutex;
    static std::map<std::pair<uint64_t, uint64_t>, std::shared_ptr<const ProfileTransform>> transforms;

    const std::lock_guard lock(mutex);
    auto& transform = transforms[{source->ID(), destination->ID()}];
    // A new pair finds a null entry. Filling it under the lock is quick, since the constructor
    // makes no pipeline.
    if (!transform)
        transform = std::make_shared<ProfileTransform>(source, destination);
    return transform;
}

ProfileTransform::ProfileTransform(Ref<ColorProfile> source, Ref<ColorProfile> destination)
    : fSource(std::move(source)), fDestination(std::move(destination))
{
}

void* ProfileTransform::Prepare(Pipeline& pipeline, uint32_t sampleBytes, uint32_t flags) const
{
    // Other threads wait here until the pipeline is made. When Little CMS returns no transform,
    // the handle stays null and the attempt is not repeated, so each later call throws as well.
    std::call_once(pipeline.made, [&] {
        const OpenProfile source = ParseProfile(fSource->Bytes());
        const OpenProfile destination = ParseProfile(fDestination->Bytes());
        const auto formatOf = [&](const OpenProfile& profile) {
            return cmsFormatterForColorspaceOfProfile(profile.get(), sampleBytes, false);
        };
        if (void* made = cmsCreateTransform(source.get(), formatOf(source), destination.get(), formatOf(destination),
                                            INTENT_RELATIVE_COLORIMETRIC, flags | cmsFLAGS_BLACKPOINTCOMPENSATION))
            pipeline.handle.reset(made, cmsDeleteTransform);
    });
    if (!pipeline.handle)
        throw GraphicsError("a colour profile is damaged");
    return pipeline.handle.get();
}

void ProfileTransform::Convert(const uint16_t* source, uint16_t* destination) const
{
    cmsDoTransform(Prepare(fExact, sizeof *source, cmsFLAGS_NOOPTIMIZE), source, destination, 1);
}

void ProfileTransform::PrepareToConvert() const
{
    // These arguments must match those in `Convert`, because whichever call comes first settles
    // the pipeline for both.
    Prepare(fExact, sizeof(uint16_t), cmsFLAGS_NOOPTIMIZE);
}

void ProfileTransform::ConvertPixels(const uint8_t* source, uint8_t* destination, size_t count) const
{
    // `count` is in pixels: 10 pixels from RGB to CMYK read 30 bytes and write 40.
    cmsDoTransform(Prepare(fTabulated, sizeof *source, 0), source, destination, cmsUInt32Number(count));
}
