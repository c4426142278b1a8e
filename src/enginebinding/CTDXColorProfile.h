#pragma once

#include "enginebinding/COKTProfile.h"

/// A colour profile of the graphics engine.
class CTDXColorProfile : public NEXInterfaceWrapper<TDXColorProfileProcs> {
public:
    using NEXWrapper::NEXWrapper;

    static CTDXColorProfile NewICCProfileV2(const COKTProfile& profile)
    {
        return NEXNew<CTDXColorProfile>(&TDXColorProfileProcs::NewICCProfileV2, profile.Get());
    }

    TDXColorFamily GetColorSpaceFamily() const { return Ask(&TDXColorProfileProcs::GetColorSpaceFamily); }
    /// The colour engine's profile behind this one.
    COKTProfile GetICCProfile() const { return COKTProfile(Ask(&TDXColorProfileProcs::GetICCProfile), kAdopt); }
    /// The profile's bytes, for storing.
    std::string GetData() const { return Ask(&TDXColorProfileProcs::GetData); }
};
