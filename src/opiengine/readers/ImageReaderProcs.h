// The engine reads replacement images through readers, each of which is one table of procedures.
#pragma once

#include "opiengine/readers/ImageInfo.h"

/// What a reader answers: 0, or one of the codes below in the high 16 bits.
using ImageReaderCode = int32_t;

inline constexpr ImageReaderCode kImageReaderNoError = 0;
inline constexpr ImageReaderCode kImageReaderFailed = 0x10000;
/// The engine then tries its next reader.
inline constexpr ImageReaderCode kImageReaderNotThisFormat = 0x20000;
inline constexpr ImageReaderCode kImageReaderUnsupported = 0x30000;
inline constexpr ImageReaderCode kImageReaderCorrupt = 0x40000;
inline constexpr ImageReaderCode kImageReaderReadFailed = 0x50000;
inline constexpr ImageReaderCode kImageReaderNoMemory = 0x60000;
/// A missing or foreign instance or argument.
inline constexpr ImageReaderCode kImageReaderBadInstance = 0x70000;
/// No clipping path, no such channel or no such row.
inline constexpr ImageReaderCode kImageReaderNotAvailable = 0x80000;
inline constexpr ImageReaderCode kImageReaderUnsupportedMode = 0x90000;

/// The first word of every instance, which says whose it is.
enum class ImageReaderTag : uint32_t {
    kScitexCT = 0x55AA0001,
    kNativeFormat = 0x55AA0002,
    kEpsDcs = 0x55AA0003,
    kTiff = 0x55AA0004,
    kDefault = 0x55AA0010,
    kDownSampler = 0x55AA0100,
};

/// The channels of a row to read. A value above `kReserved` is the address of an extra channel's name.
enum class ChannelSelector : uintptr_t {
    /// Also the only channel of a bitmap or gray image.
    kBlack = 1,
    kCyan,
    kMagenta,
    kYellow,
    kRGB,
    kCMYK,
    /// No reader has it.
    kReserved,
};

/// Selects an extra channel; `name` must outlive the selector.
inline ChannelSelector SelectExtraChannel(const char* name)
{
    return static_cast<ChannelSelector>(reinterpret_cast<uintptr_t>(name));
}

/// The name of the extra channel selected, or null.
inline const char* ExtraChannelName(ChannelSelector selector)
{
    return selector > ChannelSelector::kReserved ? reinterpret_cast<const char*>(selector) : nullptr;
}

/// How many channels the selector delivers.
constexpr uint32_t ComponentCount(ChannelSelector selector)
{
    return selector == ChannelSelector::kCMYK ? 4 : selector == ChannelSelector::kRGB ? 3 : 1;
}

/// The flag of `getFileInfo` and `open` that refuses PostScript files which set halftone screens.
inline constexpr uint32_t kImageReaderRefuseScreens = 1;

/// The size of the buffer that `getName` fills.
inline constexpr size_t kImageReaderNameSize = 64;

/// One reader. Blocks that it hands out come from the file procedures' `alloc`, and the caller frees them. The stream
/// stays the caller's and must outlive the instance.
struct ImageReaderProcs {
    ImageReaderCode (*reserved)();
    ImageReaderCode (*getName)(char* buffer);
    /// Whether the reader's files are PostScript.
    bool (*isPostScript)();
    /// Describes the file, or answers `kImageReaderNotThisFormat`.
    ImageReaderCode (*getFileInfo)(const OpiReaderFileProcs* fileProcs, OpiStream stream, const char* path,
                                   uint32_t flags, ImageInfo** info);
    /// `path` is the file's NUL-terminated path, or a filter's parameters.
    ImageReaderCode (*open)(const OpiReaderFileProcs* fileProcs, void** instance, OpiStream stream, const void* path,
                            uint32_t flags);
    /// Delivers one row: channel after channel or, with `interleave`, pixel by pixel. With `inkPolarity` 0 is no ink,
    /// without it 255 is. A bitmap row holds its first pixel in the most significant bit.
    ImageReaderCode (*readRows)(void* instance, ChannelSelector selector, uint32_t row, bool interleave,
                                bool inkPolarity, uint8_t* dest);
    /// Answers PostScript that clips to the image's path.
    ImageReaderCode (*getClipPath)(void* instance, uint8_t** text, uint64_t* length);
    /// Answers a copy of the instance's description.
    ImageReaderCode (*getInfo)(void* instance, ImageInfo** info);
    /// Frees the instance; a foreign one is ignored.
    void (*close)(void* instance);
};
