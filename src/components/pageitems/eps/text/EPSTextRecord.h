#pragma once

#include "sdk/values/Geometry.h"
#include "sdk/values/IDs.h"
#include "sdk/values/XoString.h"

#include <array>

/// One text run as the PostScript had it.
struct EPSTextRecord {
    static constexpr int32_t kMaxDashes = 11;
    static constexpr int32_t kMaxFontValues = 16;

    enum class Form {
        kStored,
        kWithoutSwatches,
        /// As documents stored it before it had font values and direction flags.
        kStoredWithoutFontValues
    };

    /// Reading leaves both counts within their arrays.
    void ReadWrite(IXoStream* stream, Form form);

    /// The kind and the flags of the parser's record.
    uint32_t recordFlags = 0;
    XoString fontName;
    /// From ems to the item's inner coordinates; its translation is the origin of the first glyph.
    XoMatrix textMatrix;
    /// Added before a character that follows another.
    XoReal charSpacing = 0;
    /// Stored documents carry it; nothing reads it.
    XoReal spacing2 = 0;
    /// Added before a character that follows a space or a tab.
    XoReal wordSpacing = 0;
    XoString text;
    UID fillSwatch;
    bool fillOverprint = false;
    UID strokeSwatch;
    bool strokeOverprint = false;
    bool strokeFlag = false;
    XoReal lineWidth = 0;
    int32_t lineCap = 0;
    int32_t lineJoin = 0;
    XoReal miterLimit = 0;
    int32_t dashCount = 0;
    XoReal dashPhase = 0;
    std::array<XoReal, kMaxDashes> dashes{};
    /// The font's design coordinates. A record that has any is drawn without its spacing.
    int32_t fontValueCount = 0;
    std::array<int32_t, kMaxFontValues> fontValues{};
    /// 1 for a vertical composite font.
    int16_t fontKindFlag = 0;
    /// 1 for any font that writes vertically.
    int16_t verticalFlag = 0;
};
