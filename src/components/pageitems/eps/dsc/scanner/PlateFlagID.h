#pragma once

#include <cstdint>

/// What an EPS header says about its plates. Documents store these bits.
enum PlateFlag : uint16_t {
    kCyanPlateFlag = 0x01,
    kMagentaPlateFlag = 0x02,
    kYellowPlateFlag = 0x04,
    kBlackPlateFlag = 0x08,
    kSuppressDotGainFlag = 0x10,
    kHasDCSPlatesFlag = 0x20,
};
