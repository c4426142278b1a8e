#pragma once

#include "components/pageitems/eps/EPSID.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/Geometry.h"
#include "sdk/values/XoString.h"

/// What OPI comments say about the high-resolution image that a picture stands in for. The setters do not mark the
/// object as changed: they are for standalone objects and for items that are just being made.
class IOPIInfo : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IOPIINFO;

    /// Back to an OPI 1.3 image of 72 pixels an inch, without a file or a size.
    virtual void Reset() = 0;
    /// Whether the file name came from an OPI 1.3 rather than an OPI 2.0 comment.
    virtual void SetIsOPI13(bool isOPI13) = 0;
    virtual void SetImageFileName(const XoString& name) = 0;
    /// In pixels an inch.
    virtual void SetHorizontalResolution(int32_t resolution) = 0;
    virtual void SetVerticalResolution(int32_t resolution) = 0;
    /// The whole image and the part of it that is shown, in pixels.
    virtual void SetImageWidth(XoReal width) = 0;
    virtual void SetImageHeight(XoReal height) = 0;
    virtual void SetCropRect(const XoRect& crop) = 0;
    virtual void SetCropRectValues(XoReal left, XoReal top, XoReal right, XoReal bottom) = 0;
    /// Two numbers that are stored and copied but that no comment sets; 1 and 8 by default.
    virtual void SetShortValue1(int16_t value) = 0;
    virtual void SetShortValue2(int16_t value) = 0;

    /// What the setters above stored.
    virtual XoString GetImageFileName() const = 0;
    virtual int32_t GetHorizontalResolution() const = 0;
    virtual int32_t GetVerticalResolution() const = 0;
    virtual XoReal GetImageWidth() const = 0;
    virtual XoReal GetImageHeight() const = 0;
    virtual XoRect GetCropRect() const = 0;
    virtual int16_t GetShortValue1() const = 0;
    virtual int16_t GetShortValue2() const = 0;
    virtual bool GetIsOPI13() const = 0;
    virtual bool IsImageFileNameEmpty() const = 0;

    /// Takes every value of the other.
    virtual void CopyFrom(const IOPIInfo* other) = 0;
    /// Stores or reads every value.
    virtual void ReadWrite(IXoStream* stream) = 0;
};
