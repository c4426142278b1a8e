#pragma once

#include "opiengine/OpiWriter.h"

/// Whether an image has pixels, of a colour type that can be drawn.
ImageReaderCode OpiCheckImage(const ImageInfo& info);

/// A raster file that is open for reading, through the down-sampler where the options ask for fewer pixels. It reports
/// its failures.
class OpiRasterSource {
public:
    OpiRasterSource(const OpiEngineContext& context, const OpiImageFileRecord& file) : fContext(context), fFile(file) {}

    OpiCode Open();

    const char* Path() const { return fFile.resolvedPath.CStr(); }
    /// Describes the image as it is delivered.
    const ImageInfo& Info() const { return *fInfo; }
    bool IsDownSampled() const { return fReader != fFile.reader; }
    bool IsPostScript() const { return fFile.reader->isPostScript(); }

    /// Delivers the channels one after the other: ink amounts for CMYK, else brightness.
    OpiCode ReadRow(ChannelSelector selector, uint32_t row, uint8_t* dest) const;
    /// Clips to the image's path, if it has one.
    void WriteClipPath(OpiWriter& out) const;

private:
    struct Closer {
        const ImageReaderProcs* reader;
        void operator()(void* instance) const { reader->close(instance); }
    };

    ImageReaderCode OpenReader(const ImageReaderProcs& reader, OpiStream stream, const void* path);
    ImageReaderCode DownSampleIfNeeded();
    OpiCode Reported(ImageReaderCode code) const;

    const OpiEngineContext& fContext;
    const OpiImageFileRecord& fFile;
    OpiOwnedStream fStream;
    const ImageReaderProcs* fReader = nullptr;
    std::unique_ptr<void, Closer> fInstance;
    ImageInfoPtr fInfo;
};
