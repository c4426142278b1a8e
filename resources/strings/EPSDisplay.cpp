/*
 * Holds the reading and drawing messages, each with one parameter.
 */
#include "host/core/StringTable.h"

static const StringTable kStrings{
    {"ReadingMsg", "Reading ^1"},
    {"DrawingMsg", "Drawing ^1"},
};
