/*
 * Opens an image file through its reader and, where its resolution is higher than wanted, puts the
 * down-sampler in front of that reader. Open must succeed before Info or ReadRow is used, as it
 * fills fReader, fInstance and fInfo. After down-sampling these stand for the down-sampler, so
 * rows are read in the same way in both cases.
 */
#include "opiengine/OpiRasterSource.h"

#include "opiengine/OpiErrors.h"
#include "opiengine/readers/DownSampler.h"

ImageReaderCode OpiCheckImage(const ImageInfo& info)
{
    if (info.colorType < ImageColorType::kBitmap || info.colorType > ImageColorType::kCMYK)
        return kImageReaderUnsupportedMode;
    return info.width == 0 || info.height == 0 ? kImageReaderCorrupt : kImageReaderNoError;
}

OpiCode OpiRasterSource::Open()
{
    if (const OpiCode code = OpiOpenStream(fContext.fileProcs, Path(), fStream))
        return OpiReportOpenError(fContext, Path(), code);
    const ImageReaderCode code = OpenReader(*fFile.reader, fStream.get(), Path());
    return Reported(code ? code : DownSampleIfNeeded());
}

OpiCode OpiRasterSource::ReadRow(ChannelSelector selector, uint32_t row, uint8_t* dest) const
{
    return Reported(fReader->readRows(fInstance.get(), selector, row, false, selector == ChannelSelector::kCMYK, dest));
}

void OpiRasterSource::WriteClipPath(OpiWriter& out) const
{
    if (!fInfo->hasClipPath || !out.Options().writeReplacements)
        return;
    uint8_t* text = nullptr;
    uint64_t length = 0;
    if (out.Run([&] { return Reported(fReader->getClipPath(fInstance.get(), &text, &length)); })) {
        // The text is now this side's to free, with the engine's own procedure, once it is
        // written.
        const OpiOwned<uint8_t> owner(text, {fContext.fileProcs.free});
        out.Code({reinterpret_cast<const char*>(text), length});
    }
}

ImageReaderCode OpiRasterSource::OpenReader(const ImageReaderProcs& reader, OpiStream stream, const void* path)
{
    void* instance = nullptr;
    if (const ImageReaderCode code =
            reader.open(&fContext.fileProcs, &instance, stream, path, kImageReaderRefuseScreens))
        return code;
    // Stored before anything else can fail, so that the instance is closed when getInfo or the
    // check below gives up.
    fReader = &reader;
    fInstance = {instance, {&reader}};
    ImageInfo* info = nullptr;
    if (const ImageReaderCode code = reader.getInfo(instance, &info))
        return code;
    fInfo = {info, {fContext.fileProcs.free}};
    // The channels to read were chosen when the file was identified, and it may have changed since.
    return info->colorType == fFile.imageInfo->colorType ? OpiCheckImage(*info) : kImageReaderCorrupt;
}

ImageReaderCode OpiRasterSource::DownSampleIfNeeded()
{
    const double wanted = fContext.options.downSampleResolution;
    // With 300 wanted, an image of 600 by 300 is reduced and one of 300 by 300 is not; 0 turns
    // this off.
    if (wanted == 0 || !(fInfo->xResolution > wanted || fInfo->yResolution > wanted))
        return kImageReaderNoError;
    // release() hands the instance on, so this object no longer closes it when OpenReader stores
    // the down-sampler's.
    const DownSamplerParameters parameters{fReader, fInstance.release(), wanted, wanted};
    return OpenReader(*fContext.callbacks.downSampler, nullptr, &parameters);
}

OpiCode OpiRasterSource::Reported(ImageReaderCode code) const
{
    // Failures of the down-sampler are reported under the file's reader too.
    return code ? OpiReportReaderError(fContext, *fFile.reader, Path(), code) : kOpiNoError;
}
