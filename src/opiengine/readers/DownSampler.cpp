/*
 * Wraps another reader and delivers its image with fewer rows and columns, by picking the nearest
 * source pixels without averaging. The free `Open` receives the source reader through its path
 * argument and takes ownership of it. `DownSampler::Open` then works out the reduced size and, if
 * the width shrinks, a table of source columns. `ReadRow` fetches one source row and picks those
 * columns from it, or lets the source write straight into the request when all columns are kept.
 */
#include "opiengine/readers/DownSampler.h"

#include "opiengine/readers/ImageReader.h"

namespace {

struct SourceCloser {
    const ImageReaderProcs* procs;
    void operator()(void* instance) const { procs->close(instance); }
};

using Source = std::unique_ptr<void, SourceCloser>;

/// Brings one direction of an image down to the wanted resolution, if it is above that.
void Reduce(uint32_t& size, double& resolution, double wanted)
{
    // The negated comparison also leaves the size alone when a resolution is not a number.
    if (!(resolution > wanted) || size == 0)
        return;
    // Rounding up keeps the result from falling below the wanted resolution: 1001 pixels at 300
    // become 241 for a wanted 72, which is about 72.2. At least one pixel remains.
    const uint32_t reduced = std::clamp(SaturatingCast<uint32_t>(std::ceil(wanted * size / resolution)), 1u, size);
    resolution = reduced * resolution / size;
    size = reduced;
}

/// The source pixel for one of `size` target pixels; the first and the last of both coincide.
uint32_t SourceIndex(uint32_t index, uint32_t size, uint32_t sourceSize)
{
    // Five targets over ten source pixels pick 0, 2, 5, 7 and 9. A single target takes pixel 0,
    // which also avoids a division by zero.
    return size > 1 ? static_cast<uint32_t>(index / (size - 1.0) * (sourceSize - 1.0) + 0.5) : 0;
}

class DownSampler : public ImageReader {
public:
    static constexpr ImageReaderTag kTag = ImageReaderTag::kDownSampler;
    static constexpr std::string_view kName = "Image DownSampler";

    DownSampler(const OpiReaderFileProcs& procs, Source&& source) : ImageReader(kTag, procs), fSource(std::move(source))
    {
    }

    ImageReaderCode Open(double xResolution, double yResolution)
    {
        ImageInfo* info = nullptr;
        if (const ImageReaderCode code = SourceProcs().getInfo(fSource.get(), &info))
            return code;
        // The description is owned from here on, so the early returns below free it too.
        fInfo = {info, {fProcs.free}};
        if (info->colorType < ImageColorType::kBitmap || info->colorType > ImageColorType::kCMYK)
            return kImageReaderUnsupportedMode;
        // The source's size has to be saved first, because `Reduce` overwrites it in the same
        // description.
        fSourceWidth = info->width;
        fSourceHeight = info->height;
        Reduce(info->width, info->xResolution, xResolution);
        Reduce(info->height, info->yResolution, yResolution);
        // Columns are mapped only when the width shrinks; `ReadRow` takes an empty `fColumns` to
        // mean that no picking is needed.
        return info->width == fSourceWidth || MapColumns() ? kImageReaderNoError : kImageReaderNoMemory;
    }

    ImageReaderCode ReadRow(const RowRequest& request)
    {
        const uint32_t row = SourceIndex(request.row, fInfo->height, fSourceHeight);
        const ImageReaderCode code =
            SourceProcs().readRows(fSource.get(), request.selector, row, request.interleave, request.inkPolarity,
                                   fColumns.empty() ? request.dest : fSourceRow.data());
        if (code || fColumns.empty())
            return code;
        if (fInfo->colorType == ImageColorType::kBitmap)
            PickBits(request.dest);
        else
            PickBytes(ComponentCount(request.selector), request.interleave, request.dest);
        return kImageReaderNoError;
    }

    ImageReaderCode GetClipPath(uint8_t** text, uint64_t* length)
    {
        return SourceProcs().getClipPath(fSource.get(), text, length);
    }

private:
    const ImageReaderProcs& SourceProcs() const { return *fSource.get_deleter().procs; }

    bool MapColumns()
    {
        // There is room for a CMYK row whatever the image type, so one buffer serves the different
        // selectors.
        const size_t rowBytes = fInfo->ChannelBytes(fSourceWidth) * ComponentCount(ChannelSelector::kCMYK);
        if (!fSourceRow.Allocate(fProcs, rowBytes) || !fColumns.Allocate(fProcs, fInfo->width))
            return false;
        for (uint32_t column = 0; column < fInfo->width; ++column)
            fColumns[column] = SourceIndex(column, fInfo->width, fSourceWidth);
        return true;
    }

    void PickBits(uint8_t* dest) const
    {
        // Only set bits are written below, so the row must start out as zeros.
        std::fill_n(dest, fInfo->ChannelBytes(fColumns.size()), 0);
        for (size_t column = 0; column < fColumns.size(); ++column) {
            const uint32_t source = fColumns[column];
            // The highest bit is the leftmost pixel: source column 10 is tested in byte 1 with the
            // mask 0x20.
            if (fSourceRow[source / 8] & (0x80 >> source % 8))
                dest[column / 8] |= 0x80 >> column % 8;
        }
    }

    void PickBytes(size_t components, bool interleave, uint8_t* dest) const
    {
        // With four interleaved components, component 1 of column 5 lies at 1 + 5 * 4 = 21. In
        // separate planes of width 100 it lies at 100 + 5 = 105.
        const size_t step = interleave ? components : 1;
        for (size_t component = 0; component < components; ++component) {
            const uint8_t* source = fSourceRow.data() + component * (interleave ? 1 : fSourceWidth);
            uint8_t* target = dest + component * (interleave ? 1 : fColumns.size());
            for (size_t column = 0; column < fColumns.size(); ++column)
                target[column * step] = source[fColumns[column] * step];
        }
    }

    Source fSource;
    uint32_t fSourceWidth = 0;
    uint32_t fSourceHeight = 0;
    /// Both are empty when all columns are kept.
    OpiArray<uint8_t> fSourceRow;
    OpiArray<uint32_t> fColumns;
};

ImageReaderCode GetFileInfo(const OpiReaderFileProcs*, OpiStream, const char*, uint32_t, ImageInfo**)
{
    // The sampler works on an open reader and not on a file, so there is nothing to describe here.
    return kImageReaderNotAvailable;
}

ImageReaderCode Open(const OpiReaderFileProcs* procs, void** instance, OpiStream, const void* path, uint32_t)
{
    const auto* parameters = static_cast<const DownSamplerParameters*>(path);
    if (!parameters || !parameters->sourceProcs || !parameters->sourceInstance)
        return kImageReaderBadInstance;
    // From here on the source is closed on every failure, even if `procs` or `instance` is null.
    // After the return above, it still belongs to the caller.
    Source source(parameters->sourceInstance, {parameters->sourceProcs});
    if (!procs || !instance)
        return kImageReaderBadInstance;
    auto sampler = OpiNew<DownSampler>(*procs, *procs, std::move(source));
    // If opening fails, `sampler` is not released, so its destructor closes the source, and the
    // caller gets a null instance.
    const ImageReaderCode code =
        sampler ? sampler->Open(parameters->xResolution, parameters->yResolution) : kImageReaderNoMemory;
    *instance = code ? nullptr : static_cast<ImageReader*>(sampler.release());
    return code;
}

} // namespace

const ImageReaderProcs* OpiGetDownSamplerProcs()
{
    using Table = ImageReaderTable<DownSampler>;
    static constexpr ImageReaderProcs kProcs{Table::Reserved,    Table::GetName, Table::IsPostScript,
                                             GetFileInfo,        Open,           Table::ReadRows,
                                             Table::GetClipPath, Table::GetInfo, Table::Close};
    return &kProcs;
}
