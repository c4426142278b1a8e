/*
 * Turns a reader into an engine image that fetches its pixels on demand, and derives the pixel
 * size and resolution from the high-resolution bounding box. CreateRastronixImage first rejects
 * images without area, colour space or a size that fits the engine's signed coordinates.
 * NewVirtualImage then joins the pixel source, the colour space and, for a composite of JPEG data,
 * the encoded stream with its description. HasArea guards the divisions by the extent here and in
 * GetRastronixResolution.
 */
#include "rxe/glue/RastronixImage.h"

#include "enginebinding/CPOSObject.h"
#include "rxe/glue/FilterXferBytes.h"
#include "rxe/glue/RXEReaderImageSource.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/StreamUtil.h"

namespace {

constexpr double kPointsPerInch = 72;

bool HasArea(const RastronixReaderRef& reader)
{
    const XoPoint extent = reader ? GetRastronixExtent(*reader) : XoPoint();
    // The comparisons are false for NaN and for a reversed box, whose extent is negative; isfinite
    // turns away an infinite one.
    return extent.x > kRealTolerance && extent.y > kRealTolerance && std::isfinite(extent.x + extent.y);
}

/// Null unless the image is a composite of JPEG data.
InterfacePtr<IXoStream> OpenJPEGData(const RastronixReaderRef& reader)
{
    // The JPEG stream holds the reader as well as the source, so the reader lives as long as the
    // stream does.
    const RXE::Ref<RXE::RXEFilter> source =
        reader->IsPlateMode() ? RXE::Ref<RXE::RXEFilter>() : reader->NewJPEGSource();
    return source ? StreamUtil::CreateMemoryStreamRead(std::make_unique<JPEGXferBytes>(reader, source)) : nullptr;
}

CPOSArray ArrayOf(const CPOSObject& element)
{
    const CPOSArray array = CPOSArray::NewPOSArray();
    array.Append(element);
    return array;
}

CPOSDict DescribeJPEGData(const TDXIntRect& bounds)
{
    const CPOSDict box = CPOSDict::NewPOSDict();
    box.Put("xMin", CPOSObject::NewPOSNumber(bounds.left));
    box.Put("xMax", CPOSObject::NewPOSNumber(bounds.right));
    box.Put("yMin", CPOSObject::NewPOSNumber(bounds.top));
    box.Put("yMax", CPOSObject::NewPOSNumber(bounds.bottom));

    const CPOSDict description = CPOSDict::NewPOSDict();
    description.Put("Bounds", box);
    // DecodeParms and Filter are parallel arrays as in PDF, so the one filter gets one dictionary,
    // empty here.
    description.Put("DecodeParms", ArrayOf(CPOSDict::NewPOSDict()));
    description.Put("Filter", ArrayOf(CPOSObject::NewPOSString("DCTDecode")));
    return description;
}

CTDXImage NewVirtualImage(const RastronixReaderRef& reader, const CTDXColorSpace& space, const CNEXProgress& progress)
{
    const TDXIntRect bounds{0, 0, int32_t(reader->GetSize().columns), int32_t(reader->GetSize().rows)};
    const InterfacePtr<IXoStream> jpegData = OpenJPEGData(reader);
    // The description and the data go together: without JPEG data both are empty, and the image
    // has only the pixel source.
    const CPOSDict encoding = jpegData ? DescribeJPEGData(bounds) : CPOSDict();
    const NEXContainerHandle image = UtilsBoss::QueryUtils<IVirtualImageUtils>()->NewImage(
        std::make_unique<RXEReaderImageSource>(reader, bounds, progress),
        {.colorSpace = space.Get(),
         .bounds = bounds,
         .bitsPerPixel = int32_t(reader->GetDepth()) * space.NumComponents(),
         .encoding = encoding.Get(),
         .encodedData = jpegData});
    return CTDXImage(image, kAdopt);
}

} // namespace

CTDXImage CreateRastronixImage(const IXoUnknown* item, const RastronixReaderRef& reader, XoMatrix& matrix,
                               const CNEXProgress& progress, AcceptedImages accepted)
{
    if (!HasArea(reader))
        return {};
    const RXE::ImageSize size = reader->GetSize();
    const CTDXColorSpace space = MakeRastronixColorSpace(item, reader, accepted);
    // NewVirtualImage casts both sizes to int32_t for the bounds, where a larger one would turn
    // negative.
    if (!space || std::max(size.columns, size.rows) > INT32_MAX)
        return {};

    const CTDXImage image = NewVirtualImage(reader, space, progress);
    // The caller's matrix changes only if an image was made. With 300 columns across 72 points, a
    // pixel is 0.24 points wide.
    if (const XoPoint extent = GetRastronixExtent(*reader); image)
        matrix = XoMatrix::Scaling(extent.x / size.columns, extent.y / size.rows);
    return image;
}

bool GetRastronixResolution(const RastronixReaderRef& reader, double& x, double& y)
{
    x = y = 0;
    if (!HasArea(reader))
        return false;
    const XoPoint extent = GetRastronixExtent(*reader);
    // For example, 600 columns across 144 points give 600 * 72 / 144 = 300 pixels to the inch.
    x = reader->GetSize().columns * kPointsPerInch / extent.x;
    y = reader->GetSize().rows * kPointsPerInch / extent.y;
    return true;
}

XoPoint GetRastronixExtent(const RXE::RastronixEPSReader& reader)
{
    const RXE::BoundingBox box = reader.GetHiResBoundingBox();
    return {double(box.x2) - box.x1, double(box.y2) - box.y1};
}
