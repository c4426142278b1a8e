/*
 * Holds the messages for an unreadable SVG and for unusable bounds.
 */
#include "host/core/StringTable.h"

static const StringTable kStrings{
    {"$$$/SVG/Unreadable", "SVG Import: The file is damaged, or too large or complex to draw."},
    {"$$$/SVG/NoBounds", "SVG Import: The graphic has no size, or is too large."},
};
