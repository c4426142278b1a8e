#pragma once

#include "rxe/RXEFileReader.h"
#include "rxe/RXEPathCallback.h"
#include "rxe/RXETypes.h"
#include "rxe/filters/RXEFilter.h"

#include <optional>
#include <string_view>

namespace RXE {

/// Reads one image-editor EPS file: a composite image, or a separated one with a plate for each ink.
/// Texts and bytes that it answers are its own, and last until it is opened again or released.
class RastronixEPSReader : public RXEObject {
public:
    /// Reads the comments and finds the image data, then closes the files until they are needed. Plate files are
    /// opened through the factory, or as plain files when there is none.
    virtual RXEResult Open(Ref<RXEFileReader> file, Ref<RXEFileReaderFactory> factory) = 0;
    /// Whether the file begins with a DOS EPS binary header.
    virtual bool IsDOSBinary() const = 0;
    /// The size that the file claims, at least 1 by 1 once it is open. The data may fall short of it.
    virtual ImageSize GetSize() const = 0;
    /// The bits of one channel.
    virtual uint32_t GetDepth() const = 0;
    /// The box of `%%HiResBoundingBox`; zeros without that comment.
    virtual BoundingBox GetHiResBoundingBox() const = 0;
    /// The line of PostScript that the image data follow.
    virtual std::string_view GetDataStart() const = 0;
    /// How the image data are stored.
    virtual Encoding GetEncoding() const = 0;
    /// Whether the pixels come from plates, one channel for each ink.
    virtual bool IsPlateMode() const = 0;
    /// The colour model, or the kind of plates.
    virtual ImageMode GetMode() const = 0;

    /// The index of the ink with exactly this name.
    virtual std::optional<uint32_t> FindInk(std::string_view name) const = 0;
    /// The number of plates; 0 for a composite image.
    virtual uint32_t GetInkCount() const = 0;
    /// An ink's name; none for an index out of range.
    virtual std::optional<std::string_view> GetInkName(uint32_t ink) const = 0;
    /// An ink's appearance; none for an index out of range.
    virtual std::optional<CMYK> GetInkCMYK(uint32_t ink) const = 0;
    /// The name of an ink's plate file; none for a plate inside the main file or an index out of range.
    virtual std::optional<std::string_view> GetPlateFileName(uint32_t ink) const = 0;
    /// Where an ink's plate lies in the main file; none for an index out of range.
    virtual std::optional<PlateLocation> GetPlateLocation(uint32_t ink) const = 0;

    /// Does nothing, since plates are opened as they are read.
    virtual void OpenPlates() = 0;
    /// Drops the decoders and closes every file; a later read opens them again.
    virtual void ClosePlates() = 0;
    /// Reads one plate into channel 0 of the buffer, complemented when `invert` is set.
    virtual bool ReadPlate(uint32_t ink, const PixelArea& area, PixelBuffer buffer, bool invert) = 0;
    /// Reads the colour channels of a composite image, or the amount of each ink (but see `HasGrayPlate`). After a
    /// failure the buffer is partly filled. Read encoded data from the top down: going back decodes them anew.
    virtual bool ReadPixels(const PixelArea& area, PixelBuffer buffer) = 0;
    /// Sets the maker of JPEG decoders, without which a file with JPEG data does not open.
    virtual void SetFilterFactory(Ref<RXEFilterFactory> factory) = 0;
    /// Whether the reader is open and every file that holds its pixels can still be opened.
    virtual bool CheckFiles() = 0;

    /// Whether the file announces a profile that is not ignored.
    virtual bool HasICCProfile() const = 0;
    /// The profile, decoded on first demand; empty when there is none or it cannot be decoded.
    virtual ByteSpan GetICCProfile() = 0;
    /// Replays the clipping path; false when there is none or it cannot be delivered.
    virtual bool GetClipPath(RXEPathCallback& callback) = 0;
    /// Whether byte 3 of the editor's EPS options is set.
    virtual bool GetEPSOptionByte3() const = 0;
    /// Whether the image is to print with its own halftone screens.
    virtual bool GetScreensOption() const = 0;
    /// Whether the PostScript sets a CIE-based colour space for which no profile stands in.
    virtual bool UsesCIEBased() const = 0;
    /// Whether a separated image also has a composite image in its main file.
    virtual bool HasCompositeWithPlates() const = 0;
    /// Whether the file has an `%ArchImageData` comment.
    virtual bool IsArchImageData() const = 0;
    /// A new source of a composite image's undecoded JPEG bytes; none for other encodings.
    virtual Ref<RXEFilter> NewJPEGSource() = 0;
    /// Whether ink 0 is the pure black of gray plates, which `ReadPixels` gives as gray levels (255 is white).
    virtual bool HasGrayPlate() const = 0;
};

} // namespace RXE
