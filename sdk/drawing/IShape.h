#pragma once

#include "sdk/drawing/GraphicsData.h"
#include "sdk/objects/CXoUnknown.h"

/// Draws a page item.
class IShape : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISHAPE;

    enum Flags : int32_t {
        /// The item is being dragged.
        kDynamic = 0x1,
        /// The user waits for the drawing, so that it need not ask whether to stop.
        kPatientUser = 0x4,
        kPrinting = 0x200,
        /// Only what would be printed is shown.
        kPreviewMode = 0x1000
    };

    /// Draws the item and its children into a port whose user space is that of the item's parent.
    virtual void ProcessDrawShape(GraphicsData* data, int32_t flags) = 0;
};

/// The base of every shape.
class CShape : public CXoUnknown<IShape> {
public:
    using CXoUnknown::CXoUnknown;

    /// Saves the port's state and concatenates the item's matrix, then calls `DrawShape` and `DrawHierarchy`.
    void ProcessDrawShape(GraphicsData* data, int32_t flags) override;

    /// Draws the item itself, in its inner coordinates. This one draws its proxy if that decodes, else a gray box.
    virtual void DrawShape(GraphicsData* data, int32_t flags);
    /// Draws the children, clipped to the item's path if it is a frame.
    virtual void DrawHierarchy(GraphicsData* data, int32_t flags);

    static bool IsDynamic(int32_t flags) { return (flags & kDynamic) != 0; }
    static bool IsPatientUser(int32_t flags) { return (flags & kPatientUser) != 0; }
    static bool IsPrinting(int32_t flags) { return (flags & kPrinting) != 0; }
};
