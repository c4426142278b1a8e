#pragma once

#include "sdk/engine/EngineHandle.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/print/PrintID.h"
#include "sdk/streams/IXoStream.h"

#include <string_view>

enum class PrintSelector : int32_t {
    /// Bracket an EPS, whose space is the port's user space.
    kBeginItem = 0,
    kEndItem = 1,
    kWriteData = 2,
    /// Bracket PostScript that is separated already.
    kBeginPlate = 4,
    kEndPlate = 5,
    /// Bracket a font that the item needs; they come before its data.
    kBeginFont = 6,
    kEndFont = 7,
    /// Writes bytes of `source` as they stand, as `kWriteData` would: the host may have them copied without reading.
    kCopyData = 8,
};

/// One call of the dispatcher. The handles are lent.
struct PrintRequest {
    PrintSelector selector;
    /// Answers for the fonts, procsets and inks of the item.
    NEXContainerHandle resourceInfo = nullptr;
    /// The item's OPI object, at its beginning and its end.
    NEXContainerHandle opi = nullptr;
    /// The data to write, or the name of the font or the plate that begins.
    std::string_view bytes = {};
    /// What `kCopyData` copies: `length` bytes of the stream, which is lent, from `offset`.
    IXoStream* source = nullptr;
    int64_t offset = 0;
    int64_t length = 0;
};

/// On a port that takes PostScript as it stands.
class IPrintOutput : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPRINTOUTPUT;
    static constexpr int32_t kFailed = 1;

    /// Answers 0, or `kFailed` once the job cannot be written.
    virtual int32_t Dispatch(const PrintRequest& request) = 0;
};
