// The four process plates are the colour families gray, RGB, CMYK and Lab. Colours of a hidden one are drawn without
// the profiles that they bring.
#pragma once

#include "sdk/engine/EngineHandle.h"
#include "sdk/engine/EngineTypes.h"

class IXoUnknown;

/// Whether the item, which may be null, honours embedded profiles of the family: by its own colour settings, else by
/// its document's policy. While colour management is off only Lab does.
bool IsProcessPlateVisible(const IXoUnknown* item, TDXColorFamily plate);

/// Tells an engine port which plates of the item are hidden, when any is.
void ApplyProcessPlateVisibility(const IXoUnknown* item, NEXContainerHandle enginePort);
