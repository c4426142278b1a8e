#pragma once

#include <cstdint>

/// What the parsing library and its servers answer. The values 1 to 29 are the errors of the PostScript language.
using VRNStatus = int32_t;

enum : VRNStatus {
    kVRNSuccess = 0,
    kVRNConfigurationError = 1,
    kVRNDictFull = 2,
    kVRNDictStackOverflow = 3,
    kVRNDictStackUnderflow = 4,
    kVRNExecStackOverflow = 5,
    kVRNInterrupt = 6,
    kVRNInvalidAccess = 7,
    kVRNInvalidContext = 8,
    kVRNInvalidExit = 9,
    kVRNInvalidFileAccess = 10,
    kVRNInvalidFont = 11,
    kVRNInvalidID = 12,
    kVRNInvalidRestore = 13,
    kVRNIOError = 14,
    kVRNLimitCheck = 15,
    kVRNNoCurrentPoint = 16,
    kVRNRangeCheck = 17,
    kVRNStackOverflow = 18,
    kVRNStackUnderflow = 19,
    kVRNSyntaxError = 20,
    kVRNTimeOut = 21,
    kVRNTypeCheck = 22,
    kVRNUndefined = 23,
    kVRNUndefinedFileName = 24,
    kVRNUndefinedResource = 25,
    kVRNUndefinedResult = 26,
    kVRNUnmatchedMark = 27,
    kVRNUnregistered = 28,
    kVRNVMError = 29,
    kVRNEndOfStream = 30,
    kVRNCannotParse = 1024,
    /// A server or the idle server asked the parser to stop.
    kVRNCancelled = 1025,
    kVRNBadParam = 1026,
    kVRNUnsupportedQuery = 1027,
    kVRNNoItem = 1028,
    kVRNInvalidFile = 1030,
    kVRNNullPointer = static_cast<VRNStatus>(0x80000002),
    kVRNNoInterface = static_cast<VRNStatus>(0x80000004),
};
