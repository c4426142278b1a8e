#pragma once

#include "opiengine/Opi13Record.h"

#include <string>

/// How a raster image shows on the plate being printed.
struct OpiInking {
    enum class Outcome { kImage, kKnockout, kNothing };
    enum class ProcSet { kNone, kPlate, kComposite };

    /// PostScript for an operator that takes the operands of `image`.
    std::string imageOperator = "/image load";
    ProcSet procSet = ProcSet::kNone;
    Outcome outcome = Outcome::kImage;
};

/// The channels that print on the context's plate. A named one points into the context.
ChannelSelector OpiChooseSelector(const OpiEngineContext& context, const ImageInfo& info);

/// Whether the image has the selected channels.
bool OpiImageHasPlate(const ImageInfo& info, ChannelSelector selector);

/// Applies the colour, tint, overprint and transparency of the OPI 1.3 comments.
OpiInking OpiChooseInking(const OpiEngineContext& context, const ImageInfo& info, const Opi13Record& record);

/// An operator that sets a colour with `setColor`, which is empty or ends in a space, and paints a bitmap's black bits.
std::string OpiMaskOperator(std::string_view setColor, std::string_view imageMask = "imagemask");
