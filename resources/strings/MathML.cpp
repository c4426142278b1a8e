/*
 * Holds the names of the MathML commands and the messages for MathML that is not well-formed or is
 * nested too deeply.
 */
#include "host/core/StringTable.h"

static const StringTable kStrings{
    {"MathML_SetMathMLData", "Set MathML"},
    {"UpdateFontSize", "Change Math Font Size"},
    {"UpdateMathMLColor", "Change Math Color"},
    {"kResyncMathMLCmd", "Fit Math Frame"},
    {"SetMathExprPrefsCmd", "Set Math Preferences"},
    {"$$$/MathML/NotXML", "The MathML is not well-formed XML."},
    {"$$$/MathML/TooDeep", "The MathML nests its elements too deeply to be read."},
};
