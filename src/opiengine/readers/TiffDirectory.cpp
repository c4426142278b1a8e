/*
 * Reads the first directory of a TIFF file into a `TiffDirectory` and checks it. `ReadHeader`
 * finds the byte order and the directory, `ReadFields` wraps each entry in a `Field`, and the
 * `kFields` table chooses the member that it fills; an absent field leaves its member as it was.
 * Three predicates then refuse what is not supported. `CheckStrips` comes last, because it relies
 * on the dimensions and compression that they have accepted.
 */
#include "opiengine/readers/TiffDirectory.h"

#include "sdk/support/ByteReader.h"

namespace {

constexpr size_t kEntrySize = 12;
constexpr uint32_t kMaxSamplesPerPixel = 0xFFFF;
constexpr uint64_t kBestPackBitsRatio = 64;
// A 12-bit code stands for fewer than 4096 bytes.
constexpr uint64_t kBestLZWRatio = 4096 * 8 / 12;

enum class FieldType : uint16_t {
    kByte = 1,
    kAscii,
    kShort,
    kLong,
    kRational,
    kSignedByte,
    kUndefined,
    kSignedShort,
    kSignedLong,
    kSignedRational,
};

/// 0 for a type that is not known.
size_t SizeOf(FieldType type)
{
    // Indexed by the field type, so the order must follow `FieldType`; a new type needs an entry
    // here as well.
    static constexpr std::array<uint8_t, 11> kSizes{0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8};
    const auto index = static_cast<size_t>(type);
    return index < kSizes.size() ? kSizes[index] : 0;
}

template <class Value, class... Others>
bool IsOneOf(Value value, Others... others)
{
    return ((value == others) || ...);
}

/// One entry of the directory. Each `Read` takes its value in the form of one kind of field.
class Field {
public:
    Field(const OpiReaderFileProcs& procs, BufferedFileReader& file, std::endian order, ByteSpan entry, uint64_t offset)
        : fProcs(procs), fFile(file), fOrder(order)
    {
        ByteReader in(entry);
        fTag = in.Read<uint16_t>(order);
        fType = FieldType{in.Read<uint16_t>(order)};
        fCount = in.Read<uint32_t>(order);
        // A value of up to four bytes lies in the entry itself: two shorts sit at `offset` + 8,
        // while three take 6 bytes and are found at the offset that the entry holds instead. An
        // unknown type has size 0, and `ReadFields` skips it through `HasKnownType`.
        fValueOffset = ValueSize() <= sizeof(uint32_t) ? offset + in.Position() : in.Read<uint32_t>(order);
    }

    uint16_t Tag() const { return fTag; }
    bool HasKnownType() const { return SizeOf(fType) != 0; }
    bool HasShorts() const { return IsOneOf(fType, FieldType::kShort, FieldType::kSignedShort); }

    template <class Integer>
    ImageReaderCode Read(Integer& value)
    {
        // The same number may be stored as byte, short or long, so all are accepted. Of several
        // values the first is taken.
        if (!HasShorts() && !HasLongs() && !IsOneOf(fType, FieldType::kByte, FieldType::kSignedByte))
            return kImageReaderUnsupported;
        const ImageReaderCode code = Load();
        value = Integer{NextInteger(SizeOf(fType))};
        return code;
    }

    ImageReaderCode Read(double& value)
    {
        if (!IsOneOf(fType, FieldType::kRational, FieldType::kSignedRational))
            return kImageReaderUnsupported;
        if (const ImageReaderCode code = Load())
            return code;
        const double numerator = NextRationalPart();
        const double denominator = NextRationalPart();
        // A resolution of 300 may be stored as 3000000 / 10000; a zero denominator is refused
        // before the division.
        if (denominator == 0)
            return kImageReaderCorrupt;
        value = numerator / denominator;
        return kImageReaderNoError;
    }

    ImageReaderCode Read(OpiArray<uint32_t>& values)
    {
        if (!HasShorts() && !HasLongs())
            return kImageReaderUnsupported;
        if (const ImageReaderCode code = Load())
            return code;
        if (!values.Allocate(fProcs, fCount))
            return kImageReaderNoMemory;
        for (uint32_t& value : values)
            value = NextInteger(SizeOf(fType));
        return kImageReaderNoError;
    }

    ImageReaderCode Read(OpiArray<OpiName>& names)
    {
        if (fType != FieldType::kAscii)
            return kImageReaderUnsupported;
        if (const ImageReaderCode code = Load())
            return code;
        std::string_view text = AsText(fBytes.Span());
        // `Load` refuses a count of 0, so `end() - 1` exists. The last byte is left out because it
        // normally ends the last name: "Cyan\0Spot\0" holds one inner NUL and gives two names.
        const size_t count = std::count(text.begin(), text.end() - 1, '\0') + 1;
        if (count > kMaxSamplesPerPixel)
            return kImageReaderCorrupt;
        if (!names.Allocate(fProcs, count))
            return kImageReaderNoMemory;
        for (OpiName& name : names) {
            const std::string_view first = text.substr(0, text.find('\0'));
            name.Assign(first);
            // The minimum covers a last name without a terminator, where skipping one more byte
            // would pass the end.
            text.remove_prefix(std::min(first.size() + 1, text.size()));
        }
        return kImageReaderNoError;
    }

private:
    bool HasLongs() const { return IsOneOf(fType, FieldType::kLong, FieldType::kSignedLong); }
    uint64_t ValueSize() const { return uint64_t{fCount} * SizeOf(fType); }

    ImageReaderCode Load()
    {
        // The range is checked before the buffer is allocated, so a huge count in a small file is
        // refused without asking for memory.
        if (fCount == 0 || !RangeFits(fValueOffset, ValueSize(), fFile.FileSize()))
            return kImageReaderCorrupt;
        if (!fBytes.Allocate(fProcs, ValueSize()))
            return kImageReaderNoMemory;
        fIn = ByteReader(fBytes.Span());
        return fFile.ReadExactly(fValueOffset, fBytes.Span());
    }

    uint32_t NextInteger(size_t size)
    {
        return size == 1 ? fIn.U8() : size == 2 ? fIn.Read<uint16_t>(fOrder) : fIn.Read<uint32_t>(fOrder);
    }

    double NextRationalPart()
    {
        const uint32_t part = NextInteger(sizeof part);
        // Signed parts pass through `int32_t` so that 0xFFFFFFFF becomes -1 and not 4294967295.
        return fType == FieldType::kSignedRational ? static_cast<int32_t>(part) : static_cast<double>(part);
    }

    const OpiReaderFileProcs& fProcs;
    BufferedFileReader& fFile;
    std::endian fOrder;
    uint16_t fTag = 0;
    FieldType fType{};
    uint32_t fCount = 0;
    uint64_t fValueOffset = 0;
    OpiArray<uint8_t> fBytes;
    ByteReader fIn{{}};
};

// The member's type picks the `Read` overload and with it the field types that are accepted: those
// for an integer or enumeration, a double, a number array or names.
template <auto Member>
ImageReaderCode ReadInto(Field& field, TiffDirectory& directory)
{
    return field.Read(directory.*Member);
}

ImageReaderCode ReadColorMap(Field& field, TiffDirectory& directory)
{
    return field.HasShorts() ? field.Read(directory.colorMap) : kImageReaderUnsupported;
}

// Tags that are not listed are ignored. To support another field, add a line with the member to
// fill.
constexpr struct {
    uint16_t tag;
    ImageReaderCode (*read)(Field&, TiffDirectory&);
} kFields[] = {
    {256, ReadInto<&TiffDirectory::width>},
    {257, ReadInto<&TiffDirectory::height>},
    {258, ReadInto<&TiffDirectory::bitsPerSample>},
    {259, ReadInto<&TiffDirectory::compression>},
    {262, ReadInto<&TiffDirectory::photometric>},
    {266, ReadInto<&TiffDirectory::fillOrder>},
    {273, ReadInto<&TiffDirectory::stripOffsets>},
    {274, ReadInto<&TiffDirectory::orientation>},
    {277, ReadInto<&TiffDirectory::samplesPerPixel>},
    {278, ReadInto<&TiffDirectory::rowsPerStrip>},
    {279, ReadInto<&TiffDirectory::stripByteCounts>},
    {282, ReadInto<&TiffDirectory::xResolution>},
    {283, ReadInto<&TiffDirectory::yResolution>},
    {284, ReadInto<&TiffDirectory::planarConfiguration>},
    {296, ReadInto<&TiffDirectory::resolutionUnit>},
    {317, ReadInto<&TiffDirectory::predictor>},
    {320, ReadColorMap},
    {332, ReadInto<&TiffDirectory::inkSet>},
    {333, ReadInto<&TiffDirectory::inkNames>},
    {334, ReadInto<&TiffDirectory::numberOfInks>},
    {338, ReadInto<&TiffDirectory::extraSamples>},
    {346, ReadInto<&TiffDirectory::indexed>},
};

ImageReaderCode ReadHeader(BufferedFileReader& file, std::endian& order, uint64_t& directoryOffset)
{
    std::array<uint8_t, 8> bytes{};
    size_t delivered = 0;
    if (const ImageReaderCode code = file.ReadAt(0, bytes, delivered))
        return code;
    ByteReader in(ByteSpan(bytes).first(delivered));
    const std::string_view mark = AsText(in.Bytes(2));
    order = mark == "MM" ? std::endian::big : std::endian::little;
    // The version is read only after a valid mark, since otherwise `order` is just a default. It
    // must come out as 42 in the order chosen: the bytes 0 and 42 after "MM", 42 and 0 after "II".
    const bool isTiff = IsOneOf(mark, "II", "MM") && in.Read<uint16_t>(order) == 42;
    directoryOffset = in.Read<uint32_t>(order);
    return isTiff && in.Ok() ? kImageReaderNoError : kImageReaderNotThisFormat;
}

ImageReaderCode ReadFields(const OpiReaderFileProcs& procs, BufferedFileReader& file, TiffDirectory& directory)
{
    std::endian order{};
    uint64_t offset = 0;
    ImageReaderCode code = ReadHeader(file, order, offset);
    std::array<uint8_t, 2> countBytes{};
    if (!code)
        code = file.ReadExactly(offset, countBytes);
    offset += countBytes.size();
    // With the directory at 8 and 10 entries, they run from 10 to 130. After an error this end is
    // not used, as the loop tests the code first.
    const uint64_t end = offset + ByteReader(countBytes).Read<uint16_t>(order) * kEntrySize;
    for (std::array<uint8_t, kEntrySize> entry{}; !code && offset < end; offset += kEntrySize) {
        code = file.ReadExactly(offset, entry);
        Field field(procs, file, order, entry, offset);
        for (const auto& known : kFields) {
            // The test of `code` also keeps a field from being used when its entry could not be
            // read.
            if (!code && known.tag == field.Tag() && field.HasKnownType())
                code = known.read(field, directory);
        }
    }
    return code;
}

bool HasSupportedSamples(const TiffDirectory& tiff)
{
    const auto isSameWidth = [&](uint32_t bits) { return bits == tiff.Bits(); };
    const bool predictorFits =
        tiff.predictor == TiffPredictor::kNone || (tiff.predictor == TiffPredictor::kHorizontal && tiff.Bits() == 8);
    // Missing bits per sample count as one sample. All samples must share one width of 1 to 8
    // bits, and horizontal prediction is accepted at 8 bits alone.
    return std::max<size_t>(tiff.bitsPerSample.size(), 1) == tiff.samplesPerPixel &&
           tiff.samplesPerPixel <= kMaxSamplesPerPixel && tiff.Bits() >= 1 && tiff.Bits() <= 8 &&
           std::all_of(tiff.bitsPerSample.begin(), tiff.bitsPerSample.end(), isSameWidth) && predictorFits;
}

bool HasSupportedColors(const TiffDirectory& tiff)
{
    switch (tiff.photometric) {
    case TiffPhotometric::kWhiteIsZero:
    case TiffPhotometric::kBlackIsZero:
    case TiffPhotometric::kPalette:
        return true;
    case TiffPhotometric::kRGB:
        return tiff.indexed || tiff.samplesPerPixel >= 3;
    case TiffPhotometric::kSeparated:
        // More samples than inks are allowed, so extra channels pass. Named inks need exactly one
        // name each.
        return (tiff.indexed || tiff.samplesPerPixel >= tiff.numberOfInks) &&
               (tiff.inkSet == TiffInkSet::kCMYK ||
                (tiff.inkSet == TiffInkSet::kNamed && tiff.inkNames.size() == tiff.numberOfInks));
    }
    return false;
}

bool HasSupportedLayout(const TiffDirectory& tiff)
{
    return tiff.fillOrder == 1 && tiff.orientation == 1 && tiff.width != 0 && tiff.height != 0 &&
           IsOneOf(tiff.compression, TiffCompression::kNone, TiffCompression::kLZW, TiffCompression::kPackBits) &&
           IsOneOf(tiff.planarConfiguration, TiffPlanarConfiguration::kChunky, TiffPlanarConfiguration::kPlanar) &&
           IsOneOf(tiff.resolutionUnit, TiffResolutionUnit::kNone, TiffResolutionUnit::kInch,
                   TiffResolutionUnit::kCentimetre);
}

uint64_t DecodedSize(const TiffDirectory& tiff, uint32_t strip)
{
    // An overflowing size becomes the largest number, which no file range or compression ratio can
    // satisfy.
    return CheckedMultiply(tiff.RowsInStrip(strip), tiff.RowSize()).value_or(UINT64_MAX);
}

ImageReaderCode SupplyByteCounts(const OpiReaderFileProcs& procs, uint64_t fileSize, TiffDirectory& tiff)
{
    // Without stored counts, a strip's length can be worked out for uncompressed data, or for a
    // single PackBits strip, which is taken to run to the end of the file. In other cases nothing
    // tells where a strip ends.
    const bool runsToEnd = tiff.compression == TiffCompression::kPackBits && tiff.stripOffsets.size() == 1;
    if (!runsToEnd && tiff.compression != TiffCompression::kNone)
        return kImageReaderUnsupported;
    if (!tiff.stripByteCounts.Allocate(procs, tiff.stripOffsets.size()))
        return kImageReaderNoMemory;
    for (uint32_t strip = 0; strip < tiff.stripOffsets.size(); ++strip) {
        const uint64_t rest = fileSize - std::min<uint64_t>(tiff.stripOffsets[strip], fileSize);
        tiff.stripByteCounts[strip] = runsToEnd ? rest : std::min(rest, DecodedSize(tiff, strip));
    }
    return kImageReaderNoError;
}

bool StripIsSound(const TiffDirectory& tiff, uint32_t strip, uint64_t fileSize)
{
    // Stored byte counts are disregarded for uncompressed strips; the rows alone say how much is
    // needed.
    if (tiff.compression == TiffCompression::kNone)
        return RangeFits(tiff.stripOffsets[strip], DecodedSize(tiff, strip), fileSize);
    const uint64_t bestRatio = tiff.compression == TiffCompression::kLZW ? kBestLZWRatio : kBestPackBitsRatio;
    // 100 bytes can decode to at most 6400 with PackBits and 273000 with LZW; a strip that has to
    // yield more is corrupt.
    return RangeFits(tiff.stripOffsets[strip], tiff.stripByteCounts[strip], fileSize) &&
           DecodedSize(tiff, strip) <= tiff.stripByteCounts[strip] * bestRatio;
}

ImageReaderCode CheckStrips(const OpiReaderFileProcs& procs, uint64_t fileSize, TiffDirectory& tiff)
{
    // The height is not 0 by now, so this leaves `rowsPerStrip` between 1 and `height`: 4294967295
    // for an image of 100 rows becomes 100.
    if (tiff.rowsPerStrip == 0 || tiff.rowsPerStrip > tiff.height)
        tiff.rowsPerStrip = tiff.height;
    const uint64_t strips = uint64_t{tiff.StripsPerPlane()} * tiff.Planes();
    // The loop below indexes both arrays up to `strips`, so each must have exactly that size; the
    // byte counts are compared once they have been supplied.
    if (tiff.stripOffsets.size() != strips)
        return kImageReaderUnsupported;
    if (tiff.stripByteCounts.empty()) {
        if (const ImageReaderCode code = SupplyByteCounts(procs, fileSize, tiff))
            return code;
    }
    if (tiff.stripByteCounts.size() != strips)
        return kImageReaderUnsupported;
    for (uint32_t strip = 0; strip < strips; ++strip) {
        if (!StripIsSound(tiff, strip, fileSize))
            return kImageReaderCorrupt;
    }
    return kImageReaderNoError;
}

} // namespace

ImageReaderCode TiffDirectory::Read(const OpiReaderFileProcs& procs, BufferedFileReader& file)
{
    if (const ImageReaderCode code = ReadFields(procs, file, *this))
        return code;
    if (!HasSupportedLayout(*this) || !HasSupportedSamples(*this) || !HasSupportedColors(*this))
        return kImageReaderUnsupported;
    // The checks above limit `Bits()` to 1 to 8, which keeps the shift small. The map needs three
    // values per color: 768 for 8 bits and 48 for 4.
    if (HasPalette() && colorMap.size() < 3u << Bits())
        return kImageReaderCorrupt;
    return CheckStrips(procs, file.FileSize(), *this);
}
