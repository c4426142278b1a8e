/*
 * Holds the message for a damaged file and the placing label.
 */
#include "host/core/StringTable.h"

static const StringTable kStrings{
    {"CorruptEPSError", "The file \"^1\" is damaged and cannot be placed."},
    {"kPlacingEPS", "Placing EPS"},
};
