/*
 * Holds the errors and warnings about placing pages. Past the last page, the warning takes the
 * file and last page, and the error also takes the requested page as ^3.
 */
#include "host/core/StringTable.h"

// The last key is itself a pattern; its text drops the closing parenthesis.
static const StringTable kStrings{
    {"kCircularNestingError2", "This page of \"^1\" shows the document that it is being placed in. A document cannot "
                               "be nested inside itself."},
    {"kPlacedIntoItselfError", "A document cannot be placed into itself."},
    {"kPagePreviewError", "The preview of the page cannot be made."},
    {"kPastLastPageWarning", "\"^1\" ends with page ^2, so no later page is placed."},
    {"kPastLastPageError", "\"^1\" ends with page ^2, so page ^3 cannot be placed."},
    {"kSourcePageGoneWarning", "The page \"^1\" no longer exists. Its preview is kept."},
    {"^1:^2)", "^1:^2"},
};
