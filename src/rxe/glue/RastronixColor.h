// What the channels of an image mean. `item` is any interface of the item whose colour settings count, or null.
#pragma once

#include "enginebinding/CTDXColorSpace.h"
#include "rxe/glue/RastronixOpening.h"

/// The kinds of image that a caller deals with.
struct AcceptedImages {
    bool plates = true;
    bool composite = true;

    bool Includes(const RastronixReaderRef& reader) const
    {
        return reader && (reader->IsPlateMode() ? plates : composite);
    }
};

/// The embedded profile; empty when there is none, the item ignores it, or it is not of the image's colour family.
CTDXColorProfile GetRastronixColorProfile(const RastronixReaderRef& reader, const IXoUnknown* item);

/// A space with a component for each channel that the reader gives; empty for an image that is not accepted.
CTDXColorSpace MakeRastronixColorSpace(const IXoUnknown* item, const RastronixReaderRef& reader,
                                       AcceptedImages accepted);

/// A `RastronixInkModel`, and the number of inks that are not its process colours.
uint32_t GetRastronixInkModel(const RastronixReaderRef& reader, AcceptedImages accepted, uint32_t& spotInks);
