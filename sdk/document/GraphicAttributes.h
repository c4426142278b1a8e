// Reading and changing how page items are painted.
#pragma once

#include "sdk/document/PageItemData.h"

/// `IGraphicAttributesCmdData`.
inline constexpr ClassID kApplyGraphicAttributesCmdBoss{28237};
inline constexpr ClassID kSolidStrokeType{23081};
inline constexpr ClassID kDashedStrokeType{23082};

inline constexpr XoIID IID_IGRAPHICATTRIBUTEUTILS{5849};
inline constexpr XoIID IID_IATTRIBUTECACHESTATE{11290};
inline constexpr XoIID IID_IGRAPHICATTRIBUTESCMDDATA{28208};

enum class PaintRole { kFill, kStroke };

/// Changes to the `GraphicStyle` of items; what is absent stays as it is.
struct GraphicAttributes {
    /// A swatch and the way it is laid on.
    struct Paint {
        UID swatch;
        XoReal tint = -1;
        /// From a gradient's own space to the coordinates of the item's parent.
        XoMatrix placement = {};
    };

    /// Ornaments of a path, each 0 for none. Those of the stand-in's paths are always none.
    struct Ornaments {
        int32_t lineStart = 0;
        int32_t lineEnd = 0;
        int32_t corners = 0;
    };

    std::optional<Paint> fill = {};
    std::optional<Paint> stroke = {};
    std::optional<XoReal> lineWidth = {};
    std::optional<XoReal> miterLimit = {};
    std::optional<bool> fillOverprint = {};
    std::optional<bool> strokeOverprint = {};
    std::optional<int32_t> lineCap = {};
    std::optional<int32_t> lineJoin = {};
    /// Negative for that of the swatch. The stand-in leaves the gaps between dashes unpainted.
    std::optional<XoReal> gapTint = {};
    /// `kSolidStrokeType` drops the dashes that the items had.
    std::optional<ClassID> strokeType = {};
    std::optional<std::vector<XoReal>> dashes = {};
    std::optional<bool> evenOdd = {};
    std::optional<Ornaments> ornaments = {};
};

using IGraphicAttributesCmdData = IData<GraphicAttributes, IID_IGRAPHICATTRIBUTESCMDDATA.value>;

class IGraphicAttributeUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IGRAPHICATTRIBUTEUTILS;

    virtual GraphicStyle GetStyle(const UIDRef& item) const = 0;
    /// Changes the items by one command.
    virtual ErrorCode Apply(const UIDList& items, const GraphicAttributes& attributes) = 0;
};

/// On an item whose shape keeps what it has read of the item's style.
class IAttributeCacheState : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IATTRIBUTECACHESTATE;

    /// Whether the style is still as it was at the last `MarkValid`.
    virtual bool IsValid() const = 0;
    virtual void MarkValid() = 0;
};
