#pragma once

#include <cstdint>

/// What the engine's functions and the host's callbacks answer: one of the codes below, or one of the host's own.
using OpiCode = int32_t;

inline constexpr OpiCode kOpiNoError = 0;
/// `reportError` answered 0.
inline constexpr OpiCode kOpiUnknownError = 1;
/// A comment's value is missing, malformed or too long, or a replaced block never closes.
inline constexpr OpiCode kOpiCorruptFileError = 2;
inline constexpr OpiCode kOpiOutOfMemoryError = 3;
inline constexpr OpiCode kOpiReadError = 4;
inline constexpr OpiCode kOpiResourceReadError = 5;
/// A resolved file has neither a reader nor plate information, or its reader lacks what was asked for.
inline constexpr OpiCode kOpiUnusableFileError = 6;
/// A file is neither a raster image that a reader accepts nor an EPS with a bounding box.
inline constexpr OpiCode kOpiNotReplaceableError = 7;
inline constexpr OpiCode kOpiWriteError = 8;
inline constexpr OpiCode kOpiOpenFileError = 9;
inline constexpr OpiCode kOpiRunRefusedError = 11;
/// A host's answer to `kOpiNotReplaceableError`: keep the OPI 1.3 proxy and go on.
inline constexpr OpiCode kOpiKeepProxy = 12;
inline constexpr OpiCode kOpiMissingPlateError = 20;
inline constexpr OpiCode kOpiMissingImageError = 21;
inline constexpr OpiCode kOpiReaderUnknownError = 129;
inline constexpr OpiCode kOpiReaderUnsupportedError = 130;
inline constexpr OpiCode kOpiReaderCorruptError = 131;
inline constexpr OpiCode kOpiReaderDiskError = 132;
inline constexpr OpiCode kOpiReaderOutOfMemoryError = 133;
inline constexpr OpiCode kOpiReaderUnsupportedModeError = 134;
/// A host's answer from `decideReplacements`; it ends the pass and is not reported.
inline constexpr OpiCode kOpiMissingFileError = 2001;
