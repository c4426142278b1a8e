/*
 * Passes each swatch value type's fields to a stream in one fixed order, and gathers spot ink
 * names without repeats.
 */
#include "sdk/swatches/Swatch.h"

#include "sdk/streams/IXoStream.h"
#include "sdk/swatches/IInkResources.h"

#include <algorithm>

void ColorValue::ReadWrite(IXoStream* stream)
{
    stream->XferAll(space, values);
}

void SwatchInfo::ReadWrite(IXoStream* stream)
{
    stream->XferAll(name, settings.visible, settings.canDelete, settings.canEdit, settings.creator);
}

void InkTraits::ReadWrite(IXoStream* stream)
{
    stream->XferAll(kind, tint, base, inks);
}

void Ink::ReadWrite(IXoStream* stream)
{
    stream->XferAll(name, isProcess, convertedToProcess, imported);
}

void InkCollector::AddSpotInk(const XoString& name)
{
    // Only an unlisted name is appended, so adding A, B, A leaves A, B.
    if (std::find(fSpots.begin(), fSpots.end(), name) == fSpots.end())
        fSpots.push_back(name);
}
