#pragma once

#include "opiengine/readers/ImageReaderProcs.h"

/// The arguments of one `readRows` call. The row lies inside the image.
struct RowRequest {
    ChannelSelector selector;
    uint32_t row;
    bool interleave;
    bool inkPolarity;
    uint8_t* dest;
};

/// The base of a reader's instance. `ImageReaderTable` makes the procedure table of a class that derives from it, is
/// made from the file procedures, and has
///
///     static constexpr ImageReaderTag kTag;
///     static constexpr std::string_view kName;
///     ImageReaderCode Open(OpiStream stream, const char* path, uint32_t flags);   // sets fInfo
///     ImageReaderCode ReadRow(const RowRequest& request);
///
/// It may hide `kIsPostScript` and `GetClipPath`, and may have a `Describe` like `Open` that only sets `fInfo`.
class ImageReader {
public:
    static constexpr bool kIsPostScript = false;

    ImageReader(const ImageReader&) = delete;
    ImageReader& operator=(const ImageReader&) = delete;

    ImageReaderTag Tag() const { return fTag; }
    const OpiReaderFileProcs& FileProcs() const { return fProcs; }
    const ImageInfo& Info() const { return *fInfo; }
    /// Hands the description over; the reader is of no use afterwards.
    ImageInfoPtr TakeInfo() { return std::move(fInfo); }

    /// Raster files have no clipping path.
    ImageReaderCode GetClipPath(uint8_t**, uint64_t*) { return kImageReaderNotAvailable; }

protected:
    ImageReader(ImageReaderTag tag, const OpiReaderFileProcs& procs) : fTag(tag), fProcs(procs) {}
    ~ImageReader() = default;

    const ImageReaderTag fTag;
    const OpiReaderFileProcs fProcs;
    ImageInfoPtr fInfo;
};

/// The procedures of `Reader`: they check arguments and tags, and own the instance's memory.
template <class Reader>
struct ImageReaderTable {
    static_assert(Reader::kName.size() < kImageReaderNameSize);

    /// The reader behind an instance; null for a missing or foreign one.
    static Reader* From(void* instance)
    {
        auto* reader = static_cast<ImageReader*>(instance);
        return reader && reader->Tag() == Reader::kTag ? static_cast<Reader*>(reader) : nullptr;
    }

    static ImageReaderCode Reserved() { return kImageReaderNoError; }

    static ImageReaderCode GetName(char* buffer)
    {
        buffer[Reader::kName.copy(buffer, Reader::kName.size())] = '\0';
        return kImageReaderNoError;
    }

    static bool IsPostScript() { return Reader::kIsPostScript; }

    static ImageReaderCode GetFileInfo(const OpiReaderFileProcs* procs, OpiStream stream, const char* path,
                                       uint32_t flags, ImageInfo** info)
    {
        if (!procs || !stream || !info)
            return kImageReaderBadInstance;
        Reader reader(*procs);
        ImageReaderCode code;
        if constexpr (requires { reader.Describe(stream, path, flags); })
            code = reader.Describe(stream, path, flags);
        else
            code = reader.Open(stream, path, flags);
        *info = code ? nullptr : reader.TakeInfo().release();
        return code;
    }

    static ImageReaderCode Open(const OpiReaderFileProcs* procs, void** instance, OpiStream stream, const void* path,
                                uint32_t flags)
    {
        if (!procs || !instance || !stream)
            return kImageReaderBadInstance;
        OpiOwned<Reader> reader = OpiNew<Reader>(*procs, *procs);
        const ImageReaderCode code =
            reader ? reader->Open(stream, static_cast<const char*>(path), flags) : kImageReaderNoMemory;
        *instance = code ? nullptr : static_cast<ImageReader*>(reader.release());
        return code;
    }

    static ImageReaderCode ReadRows(void* instance, ChannelSelector selector, uint32_t row, bool interleave,
                                    bool inkPolarity, uint8_t* dest)
    {
        Reader* reader = From(instance);
        if (!reader)
            return kImageReaderBadInstance;
        if (!dest)
            return kImageReaderFailed;
        if (row >= reader->Info().height)
            return kImageReaderNotAvailable;
        return reader->ReadRow({selector, row, interleave, inkPolarity, dest});
    }

    static ImageReaderCode GetClipPath(void* instance, uint8_t** text, uint64_t* length)
    {
        Reader* reader = From(instance);
        return reader && text && length ? reader->GetClipPath(text, length) : kImageReaderBadInstance;
    }

    static ImageReaderCode GetInfo(void* instance, ImageInfo** info)
    {
        const Reader* reader = From(instance);
        if (!reader || !info)
            return kImageReaderBadInstance;
        *info = CopyImageInfo(reader->Info(), reader->FileProcs()).release();
        return *info ? kImageReaderNoError : kImageReaderNoMemory;
    }

    static void Close(void* instance)
    {
        if (Reader* reader = From(instance))
            OpiDeleter{reader->FileProcs().free}(reader);
    }

    static constexpr ImageReaderProcs kProcs{Reserved, GetName,     IsPostScript, GetFileInfo, Open,
                                             ReadRows, GetClipPath, GetInfo,      Close};
};
