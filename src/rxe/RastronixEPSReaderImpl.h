/*
 * Answers most queries straight from the parsed header and leaves to the source file what must
 * touch files or pixels. `Open` fills the header through the private `Read...` and `Locate...`
 * steps, and the pixel reads depend on the offsets that these leave behind. Since files and
 * decoders are opened and cached during reads, even `CheckFiles` changes state.
 */
#pragma once

#include "rxe/RastronixEPSReader.h"
#include "rxe/StoredRaster.h"
#include "rxe/header/FileHeader.h"

namespace RXE {

class RastronixEPSReaderImpl final : public RastronixEPSReader {
public:
    /// With `ignoreGrayProfiles` a gray image counts as having neither a profile nor a CIE-based space.
    explicit RastronixEPSReaderImpl(bool ignoreGrayProfiles, Ref<RXEPathServices> pathServices = {});

    RXEResult Open(Ref<RXEFileReader> file, Ref<RXEFileReaderFactory> factory) override;
    bool IsDOSBinary() const override { return fIsDOSBinary; }
    ImageSize GetSize() const override { return fHeader.format.size; }
    uint32_t GetDepth() const override { return fHeader.format.depth; }
    BoundingBox GetHiResBoundingBox() const override { return fHeader.hiResBoundingBox; }
    std::string_view GetDataStart() const override { return fHeader.dataStart; }
    Encoding GetEncoding() const override { return fHeader.format.encoding; }
    bool IsPlateMode() const override { return fHeader.IsPlateMode(); }
    ImageMode GetMode() const override { return fHeader.mode; }
    std::optional<uint32_t> FindInk(std::string_view name) const override { return fHeader.inks.Find(name); }
    uint32_t GetInkCount() const override { return fHeader.inks.Count(); }
    std::optional<std::string_view> GetInkName(uint32_t ink) const override;
    std::optional<CMYK> GetInkCMYK(uint32_t ink) const override;
    std::optional<std::string_view> GetPlateFileName(uint32_t ink) const override;
    std::optional<PlateLocation> GetPlateLocation(uint32_t ink) const override;
    void OpenPlates() override {}
    void ClosePlates() override;
    bool ReadPlate(uint32_t ink, const PixelArea& area, PixelBuffer buffer, bool invert) override;
    bool ReadPixels(const PixelArea& area, PixelBuffer buffer) override;
    void SetFilterFactory(Ref<RXEFilterFactory> factory) override { fFilterFactory = std::move(factory); }
    bool CheckFiles() override;
    // Looks only at the announcement and decodes nothing, so it can be true while `GetICCProfile`
    // answers no bytes.
    bool HasICCProfile() const override { return !IgnoresProfile() && fHeader.profile.IsAnnounced(); }
    ByteSpan GetICCProfile() override { return IgnoresProfile() ? ByteSpan() : fHeader.profile.Bytes(); }
    bool GetClipPath(RXEPathCallback& callback) override { return fHeader.resources.clipPath.Replay(callback); }
    bool GetEPSOptionByte3() const override { return fHeader.resources.optionByte3; }
    // Both are needed: the option alone, without screens in the file, answers false.
    bool GetScreensOption() const override { return fHeader.resources.optionByte2 && fHeader.resources.hasScreens; }
    bool UsesCIEBased() const override { return fUsesCIEBased; }
    bool HasCompositeWithPlates() const override { return GetInkCount() != 0 && fFoundComposite; }
    bool IsArchImageData() const override { return fHeader.isArchImageData; }
    Ref<RXEFilter> NewJPEGSource() override;
    bool HasGrayPlate() const override;

private:
    void Reset();
    RXEResult ReadMainFile();
    RXEResult ReadHeader(uint64_t postScriptStart);
    RXEResult LocateComposite(std::string_view text, uint64_t textOffset);
    RXEResult LocatePlates(std::string_view text, uint64_t textOffset);
    RXEResult ReadPlateHeaders();
    RXEResult LocatePlateData();
    RXEResult LocateData(RXEFileReader& file, uint64_t start, ImageData& data);
    // Depends on the mode, so it means something only after the header has been scanned.
    bool IgnoresProfile() const { return fIgnoreGrayProfiles && GetMode() == ImageMode::kGray; }

    Ref<RXEFileReader> OpenPlateFileReader(Ink& ink);
    Ref<RXEFilter> NewImageDataFilter(const Ref<RXEFileReader>& file, uint64_t offset) const;
    // Although const, it may put a new decoder into `data`, which the caller passes from `fHeader`
    // or `fComposite`.
    std::optional<StoredRaster> OpenRaster(const Ref<RXEFileReader>& file, ImageData& data) const;
    bool CanRead(const PixelArea& area, const PixelBuffer& buffer) const;
    bool ReadSeparatedPixels(const PixelArea& area, PixelBuffer buffer);
    bool ReadCompositePixels(const PixelArea& area, PixelBuffer buffer);

    const bool fIgnoreGrayProfiles;
    // Handed to a fresh `ClipPath` at each `Reset`; it may be null.
    const Ref<RXEPathServices> fPathServices;
    // Kept by `Reset`, so one call to `SetFilterFactory` serves every later `Open`.
    Ref<RXEFilterFactory> fFilterFactory;
    Ref<RXEFileReaderFactory> fFileFactory;
    Ref<RXEFileReader> fMainFile;
    FileHeader fHeader;
    // Offset and decoder of a composite image; each plate has its own in `Ink::data`.
    ImageData fComposite;
    // True only after `Open` has succeeded completely. `CanRead`, `CheckFiles` and `NewJPEGSource`
    // test it, but the plain getters do not, so after a failure they may answer what was read
    // before it.
    bool fIsOpen = false;
    bool fIsDOSBinary = false;
    bool fUsesCIEBased = false;
    // Set only by `LocatePlates`, so it stays false for a purely composite file.
    bool fFoundComposite = false;
};

} // namespace RXE
