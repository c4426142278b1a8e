/*
 * Holds the questions asked about pictures that cannot be shown and colors that differ from their
 * swatch. In the first, ^2 is the file and ^1 the reason.
 */
#include "host/core/StringTable.h"

static const StringTable kStrings{
    {"^1 display_error_eps",
     "The PostScript of the file \"^2\" cannot be shown on screen: ^1. Do you still want to place this file?"},
    {"^1 display_error_vrn_graphic", "This picture cannot be shown on screen: ^1. Do you still want to place it?"},
    {"kEPSAlertColor", "The color \"^1\" in this file differs from the swatch of that name. Do you want to give the "
                       "swatch the file's values?"},
};
