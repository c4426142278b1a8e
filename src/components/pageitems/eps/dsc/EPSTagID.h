#pragma once

#include <cstdint>

/// The kinds of records of a tag table, with what their parts hold. Documents store these numbers.
enum EPSTagKind : int16_t {
    kEPSTagNone = 1,
    kEPSTagNeededFont = 2,          // name
    kEPSTagSuppliedFont = 3,        // name
    kEPSTagCMYKCustomColor = 5,     // name; 4 reals
    kEPSTagRGBCustomColor = 6,      // name; 3 reals
    kEPSTagFlags = 7,               // u16 of PlateFlag bits
    kEPSTagPlateFile = 8,           // plate; file, or plate; real offset; real length
    kEPSTagCMYKProcessColor = 9,    // name; 4 reals
    kEPSTagDCSSummary = 10,         // u16 number of plates, u16 of PlateFlag bits
    kEPSTagOPI13FileName = 11,      // name
    kEPSTagOPI13Dimensions = 12,    // 2 u16
    kEPSTagOPI13CropRect = 13,      // 4 u16
    kEPSTagOPI13Resolution = 15,    // 2 i32
    kEPSTagOPI13Color = 16,         // name; 4 reals
    kEPSTagOPI13Type = 18,          // 2 u16
    kEPSTagOPI13ID = 19,            // text
    kEPSTagDocumentInk = 21,        // name; real
    kEPSTagMultiInkColor = 22,      // name; 7 reals, XoHIFICOLOR, padding
    kEPSTagOPI20FileName = 23,      // name
    kEPSTagOPI20Dimensions = 24,    // 2 reals
    kEPSTagOPI20CropRect = 25,      // 4 reals
    kEPSTagOPI20Overprint = 26,     // u16
    kEPSTagOPI20Inks = 27,          // u16 OPIInksKind, u16 number of inks
    kEPSTagOPI20Ink = 28,           // name; real
    kEPSTagRastronixResources = 30, // bytes
    kEPSTagNeededProcSet = 31,      // name; real version, i16 revision, padding
    kEPSTagSuppliedProcSet = 32,    // name; real version, i16 revision, padding
    kEPSTagBoundingBox = 33,        // 4 reals
    kEPSTagCreator = 34,            // text
    kEPSTagDocumentData = 35,       // text
    kEPSTagLanguageLevel = 36,      // u16
    kEPSTagImageData = 37,          // text; 7 u16
    kEPSTagXMP = 38,                // text
    kEPSTagArchImageData = 39,      // text; 7 u16
};
