/*
 * Holds the import message, a clipboard description and default font names.
 */
#include "host/core/StringTable.h"

static const StringTable kStrings{
    {"ImportingMsg", "Importing ^1"},
    {"LXCBDescription", "Curvamentor clipboard data"},
    {"kVRNDefaultFont_1", "Courier"},
    {"kVRNDefaultFont_2_Win", "CourierNewPSMT"},
};
