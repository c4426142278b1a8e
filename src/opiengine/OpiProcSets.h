// The two PostScript procedure sets that replacements draw with. Both define
//
//     w h bits matrix source [c m y k (name)] tint  tintedcolorimage       sample 0 is the tint, the maximum is white
//     w h bits matrix source tint                   tintedseparationimage  the same in every ink
//     [c m y k (name)] tint                         setcustomcolor         tint 1 is solid
//     gray                                          setseparationgray      gray 0 is solid in every ink
#pragma once

#include "opiengine/OpiWriter.h"

/// Writes and begins C3SEP, after which the colour and image operators paint only the plate's share, as gray; what
/// overprints and has no share paints nothing. `name` counts for `OpiPlate::kOther`.
void OpiWritePlateSetup(OpiWriter& out, OpiPlate plate, std::string_view name);
/// Writes and begins C3SEP for a plate that nothing prints on, so that what is drawn after it leaves a white hole in
/// the current plate. Unlike the other set-ups it is written also by a run that writes no replacements.
void OpiWriteKnockoutSetup(OpiWriter& out);

/// Writes and begins C3SEPOPS, which paints in colour.
void OpiWriteCompositeSetup(OpiWriter& out);
