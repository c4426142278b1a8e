#pragma once

#include "enginebinding/CTDXColorProfile.h"
#include "enginebinding/CTDXFunction.h"

class CTDXColorSpaceList;

/// What the components of a colour mean. Whether pixels carry opacity follows from an image's depth, not its space.
class CTDXColorSpace : public NEXInterfaceWrapper<TDXColorSpaceProcs> {
public:
    using Procs = TDXColorSpaceProcs;
    using NEXWrapper::NEXWrapper;

    /// Gray, RGB, CMYK or Lab without a profile.
    static CTDXColorSpace NewBaseColorSpace(TDXColorFamily family)
    {
        return NEXNew<CTDXColorSpace>(&Procs::NewBaseColorSpace, family);
    }
    static CTDXColorSpace NewCalColorSpace(const CTDXColorProfile& profile)
    {
        return NEXNew<CTDXColorSpace>(&Procs::NewCalColorSpace, profile.Get());
    }
    /// An ink that looks like `cmyk` when it is solid. It is a spot ink unless it has a process ink's name.
    static CTDXColorSpace NewSeparationColorSpace(const char* ink, const CTDXColorSpace& alternate,
                                                  const std::array<float, 4>& cmyk)
    {
        return NEXNew<CTDXColorSpace>(&Procs::NewSeparationColorSpace, ink, alternate.Get(), cmyk);
    }
    /// An ink whose tints look as the transform gives them. Without an alternate space they look like tints of black.
    static CTDXColorSpace NewSeparation2ColorSpace(const char* ink, const CTDXColorSpace& alternate,
                                                   const CTDXFunction& tintTransform)
    {
        return NEXNew<CTDXColorSpace>(&Procs::NewSeparation2ColorSpace, ink, alternate.Get(), tintTransform.Get());
    }
    /// The same for several inks.
    static CTDXColorSpace NewDeviceNColorSpace(std::span<const char* const> inks, const CTDXColorSpace& alternate,
                                               const CTDXFunction& tintTransform)
    {
        return NEXNew<CTDXColorSpace>(&Procs::NewDeviceNColorSpace, inks, alternate.Get(), tintTransform.Get());
    }
    /// The components of the list's spaces side by side.
    static CTDXColorSpace NewNChannelColorSpace(const CTDXColorSpaceList& list);

    TDXColorFamily GetFamily() const { return Ask(&Procs::GetFamily); }
    /// The family of the alternate space; a space without one answers its own.
    TDXColorFamily GetBaseFamily() const { return Ask(&Procs::GetBaseFamily); }
    int32_t NumComponents() const { return Ask(&Procs::NumComponents); }
    /// Empty unless the space rests on a profile.
    CTDXColorProfile GetProfile() const { return CTDXColorProfile(Ask(&Procs::GetProfile), kAdopt); }
    /// Empty unless the space is one of inks.
    CTDXFunction GetTintTransform() const { return CTDXFunction(Ask(&Procs::GetTintTransform), kAdopt); }
};

class CTDXColorSpaceList : public NEXInterfaceWrapper<TDXColorSpaceListProcs> {
public:
    using Procs = TDXColorSpaceListProcs;
    using NEXWrapper::NEXWrapper;

    /// A list that holds `first`, if that is not empty.
    static CTDXColorSpaceList NewColorSpaceList(const CTDXColorSpace& first = {})
    {
        return NEXNew<CTDXColorSpaceList>(&Procs::NewColorSpaceList, first.Get());
    }

    void AddColorSpace(const CTDXColorSpace& space) const { Call(&Procs::AddColorSpace, space.Get()); }
    size_t GetNumColorSpaces() const { return Ask(&Procs::GetNumColorSpaces); }
    CTDXColorSpace GetNthColorSpace(size_t index) const
    {
        return CTDXColorSpace(Ask(&Procs::GetNthColorSpace, index), kAdopt);
    }
};

inline CTDXColorSpace CTDXColorSpace::NewNChannelColorSpace(const CTDXColorSpaceList& list)
{
    return NEXNew<CTDXColorSpace>(&Procs::NewNChannelColorSpace, list.Get());
}
