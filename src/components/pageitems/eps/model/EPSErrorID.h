#pragma once

#include "plugin/ImplementationID.h"

inline constexpr ErrorCode kVRNParseError = kEPSItemPrefix + 0x02;
inline constexpr ErrorCode kEPSFileNotFoundError = kEPSItemPrefix + 0x03;
inline constexpr ErrorCode kEPSFileEmptyError = kEPSItemPrefix + 0x07;
inline constexpr ErrorCode kEPSOutOfMemoryError = kEPSItemPrefix + 0x08;
inline constexpr ErrorCode kCurvamentorImportError = kEPSItemPrefix + 0x09;
inline constexpr ErrorCode kEPSBBoxOutOfRangeError = kEPSItemPrefix + 0x0A;
/// The codes from here on are errors of printing, those below of importing.
inline constexpr ErrorCode kEPSPrintErrorBase = kEPSItemPrefix + 0x0B;
inline constexpr ErrorCode kEPSFontDownloadError = kEPSItemPrefix + 0x0C;
