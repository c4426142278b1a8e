/*
 * Keeps the OPI values in one struct whose member initialisers are the defaults, so resetting,
 * copying and storing each treat them as a whole. The copy reads the other object through its
 * interface and needs no knowledge of its class. A further value has to be added to the struct, to
 * the copy and to the stream transfer, or it gets lost on one of these paths.
 */
#include "components/pageitems/eps/model/IOPIInfo.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/streams/IXoStream.h"

namespace {

class OPIInfo final : public CXoUnknown<IOPIInfo> {
public:
    using CXoUnknown::CXoUnknown;

    // Assigns a freshly made struct, so the values after a reset are the initialisers of `Image`:
    // 72 for both resolutions, 1 and 8 for the short values, and true for OPI 1.3.
    void Reset() override { fImage = {}; }
    void SetIsOPI13(bool isOPI13) override { fImage.isOPI13 = isOPI13; }
    void SetImageFileName(const XoString& name) override { fImage.fileName = name; }
    void SetHorizontalResolution(int32_t resolution) override { fImage.horizontalResolution = resolution; }
    void SetVerticalResolution(int32_t resolution) override { fImage.verticalResolution = resolution; }
    void SetImageWidth(XoReal width) override { fImage.width = width; }
    void SetImageHeight(XoReal height) override { fImage.height = height; }
    void SetCropRect(const XoRect& crop) override { fImage.crop = crop; }
    void SetCropRectValues(XoReal left, XoReal top, XoReal right, XoReal bottom) override
    {
        // The braces fill the rectangle by position, so the order left, top, right, bottom
        // matters.
        SetCropRect({left, top, right, bottom});
    }
    void SetShortValue1(int16_t value) override { fImage.shortValue1 = value; }
    void SetShortValue2(int16_t value) override { fImage.shortValue2 = value; }

    XoString GetImageFileName() const override { return fImage.fileName; }
    int32_t GetHorizontalResolution() const override { return fImage.horizontalResolution; }
    int32_t GetVerticalResolution() const override { return fImage.verticalResolution; }
    XoReal GetImageWidth() const override { return fImage.width; }
    XoReal GetImageHeight() const override { return fImage.height; }
    XoRect GetCropRect() const override { return fImage.crop; }
    int16_t GetShortValue1() const override { return fImage.shortValue1; }
    int16_t GetShortValue2() const override { return fImage.shortValue2; }
    bool GetIsOPI13() const override { return fImage.isOPI13; }
    bool IsImageFileNameEmpty() const override { return fImage.fileName.IsEmpty(); }

    void CopyFrom(const IOPIInfo* other) override;
    void ReadWrite(IXoStream* stream) override;

private:
    struct Image {
        XoString fileName;
        int32_t horizontalResolution = 72;
        int32_t verticalResolution = 72;
        XoReal width = 0;
        XoReal height = 0;
        XoRect crop;
        int16_t shortValue1 = 1;
        int16_t shortValue2 = 8;
        bool isOPI13 = true;
    };

    Image fImage;
};

void OPIInfo::CopyFrom(const IOPIInfo* other)
{
    // The new struct is complete before it is assigned, so copying an object onto itself changes
    // nothing. A member left out here would compile and fall back to its default. `other` must not
    // be null.
    fImage = {.fileName = other->GetImageFileName(),
              .horizontalResolution = other->GetHorizontalResolution(),
              .verticalResolution = other->GetVerticalResolution(),
              .width = other->GetImageWidth(),
              .height = other->GetImageHeight(),
              .crop = other->GetCropRect(),
              .shortValue1 = other->GetShortValue1(),
              .shortValue2 = other->GetShortValue2(),
              .isOPI13 = other->GetIsOPI13()};
}

void OPIInfo::ReadWrite(IXoStream* stream)
{
    // One call serves both reading and writing. The order and types of the arguments are the
    // stored form, so changing them would make stored objects read wrongly.
    stream->XferAll(fImage.fileName, fImage.horizontalResolution, fImage.verticalResolution, fImage.width,
                    fImage.height, fImage.crop, fImage.shortValue1, fImage.shortValue2, fImage.isOPI13);
}

} // namespace

REGISTER_PERSISTENT_IMPLEMENTATION(OPIInfo, kOPIInfoImpl);
