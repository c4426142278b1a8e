/*
 * Turns the scanner's callbacks into OPI and plate records and hands these to the client. The
 * comments of an image gather in one shared record, and its begin and end are announced only while
 * that record names a file.
 */
#include "components/pageitems/eps/dsc/ClientNotifiers.h"

#include "sdk/support/CheckedMath.h"

void OPINotifier::OnIncludedImage()
{
    if (!fInfo->IsImageFileNameEmpty())
        BeginImage(fInfo);
}

void OPINotifier::OnOPIImageEnd()
{
    if (!fInfo->IsImageFileNameEmpty())
        EndImage();
}

void OPINotifier::SetFileName(Text name, bool isOPI13)
{
    fInfo->SetIsOPI13(isOPI13);
    fInfo->SetImageFileName(XoString::Plain(name));
}

void OPINotifier::OnOPI20Dimensions(const DSCNumbers<2>& size)
{
    const auto [width, height] = size;
    fInfo->SetImageWidth(width);
    fInfo->SetImageHeight(height);
    // The crop starts as the whole image; a crop comment that comes after the dimensions replaces
    // it.
    fInfo->SetCropRectValues(0, 0, width, height);
}

void OPINotifier::OnOPI20CropRect(const DSCNumbers<4>& rectangle)
{
    const auto [left, top, right, bottom] = rectangle;
    fInfo->SetCropRectValues(left, top, right, bottom);
}

void OPINotifier::OnOPI13Resolution(const DSCNumbers<2>& resolution)
{
    fInfo->SetHorizontalResolution(SaturatingCast<int32_t>(resolution[0]));
    fInfo->SetVerticalResolution(SaturatingCast<int32_t>(resolution[1]));
}

void ConversionNotifier::OnPlateSection(Text plate, double offset, double length)
{
    fPlates->AddPlateAtOffset(plate, offset, length);
}

void ConversionNotifier::EndOfPlateComments(uint16_t, uint16_t plateFlags)
{
    if (fPlates->IsEmpty())
        return;
    fPlates->SetKind(static_cast<int16_t>(plateFlags));
    fClient.BeginEmbeddedDCS(fBoundingBox, fPlates);
    // Emptied after the client has read them, so that the next header does not repeat these
    // plates.
    fPlates->Clear();
}
