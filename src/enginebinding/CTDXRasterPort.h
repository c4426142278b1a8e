#pragma once

#include "enginebinding/CTDXPort.h"

/// A port that paints into an image, whose own space is the device space.
class CTDXRasterPort : public NEXInterfaceWrapper<TDXRasterPortProcs, CTDXGStatePort> {
public:
    using Procs = TDXRasterPortProcs;
    using NEXInterfaceWrapper<Procs, CTDXGStatePort>::NEXWrapper;

    /// Draws over what the image holds; empty without an image.
    static CTDXRasterPort NewImagePort(const CTDXImage& image)
    {
        return image ? NEXNew<CTDXRasterPort>(&Procs::NewImagePort, image.Get()) : CTDXRasterPort();
    }

    /// The image, with all that has been drawn so far in its pixels.
    CTDXImage GetImage() const { return CTDXImage(Ask(&Procs::GetImage), kAdopt); }
    /// Makes all of the image white, and transparent if it has opacity.
    void Erase() const { Call(&Procs::Erase); }
    /// Converts colours for this profile from now on, if it is of the image's family.
    void SetDstProfile(const CTDXColorProfile& profile) const { Call(&Procs::SetDstProfile, profile.Get()); }
};
