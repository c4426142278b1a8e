/*
 * Holds the two reasons why pasted artwork becomes one embedded EPS graphic: its colors or its
 * number of items.
 */
#include "host/core/StringTable.h"

static const StringTable kStrings{
    {"EPS_Place_NonNativeColor",
     "The pasted artwork uses colors that page items cannot have. It has been pasted as one "
     "embedded EPS graphic."},
    {"EPS_Place_TooManyPageItems", "The pasted artwork would make too many page items. It has been pasted as one "
                                   "embedded EPS graphic."},
};
