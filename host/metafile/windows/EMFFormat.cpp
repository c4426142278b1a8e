/*
 * Reads an EMF header into a picture size in points and a device matrix, then walks the records
 * and hands them to an EMFDecoder that draws on a DeviceContext. Measure and Play both go through
 * ReadHeader, so the reported size and the drawing rest on the same frame. Play succeeds on
 * meeting the end record, and answers false when the data runs out, a record is malformed or the
 * player stops.
 */
#include "host/metafile/windows/EMFFormat.h"

#include "host/metafile/windows/EMFDecoder.h"
#include "host/metafile/windows/RecordFields.h"

namespace Metafile {

namespace {

constexpr uint32_t kSignature = 0x464D4520;
constexpr uint32_t kRecordHeaderSize = 8;
/// The frame is given in hundredths of a millimetre.
constexpr float kFrameUnit = 72.0F / 2540;

struct Header {
    TDXPoint size;
    Device device;
};

std::optional<Header> ReadHeader(ByteSpan bytes)
{
    ByteReader in(bytes);
    const EMFRecord record{in.U32LE()};
    in.Skip(4); // the size
    const TDXRect bounds = ReadRect<int32_t>(in);
    TDXRect frame = TDXMatrix::Scaling(kFrameUnit, kFrameUnit).Apply(ReadRect<int32_t>(in));
    const uint32_t signature = in.U32LE();
    in.Skip(28); // the version, counts and description
    const TDXPoint pixels = ReadPoint<int32_t>(in), millimetres = ReadPoint<int32_t>(in);
    if (!in.Ok() || record != EMFRecord::kHeader || signature != kSignature)
        return std::nullopt;

    // Points per pixel: 320 mm over 1280 pixels give about 0.709. A device without a size falls
    // back to kScreenPixel.
    const auto pixelSize = [](float count, float length) {
        return count > 0 && length > 0 ? length * 100 * kFrameUnit / count : kScreenPixel;
    };
    TDXPoint pixel{pixelSize(pixels.x, millimetres.x), pixelSize(pixels.y, millimetres.y)};
    if (frame.Width() == 0 || frame.Height() == 0)
        frame = TDXMatrix::Scaling(pixel.x, pixel.y).Apply(bounds);
    // Where the device is the picture itself, the frame says exactly what the millimetres say roughly.
    constexpr float kRounding = 200 * kFrameUnit;
    // The tolerance is 2 mm, and the tests for positive counts also keep the division below from
    // dividing by zero.
    if (std::abs(pixel.x * pixels.x - frame.Width()) < kRounding && pixels.x > 0 &&
        std::abs(pixel.y * pixels.y - frame.Height()) < kRounding && pixels.y > 0)
        pixel = {frame.Width() / pixels.x, frame.Height() / pixels.y};

    constexpr float kThinnest = 0.1F, kThickest = 1;
    return Header{{frame.Width(), frame.Height()},
                  {{pixel.x, 0, 0, pixel.y, -frame.left, -frame.top}, std::clamp(pixel.x, kThinnest, kThickest)}};
}

} // namespace

std::optional<TDXPoint> EMFFormat::Measure(ByteSpan bytes) const
{
    const auto header = ReadHeader(bytes);
    return header ? std::optional(header->size) : std::nullopt;
}

bool EMFFormat::Play(ByteSpan bytes, Player& player) const
{
    // value() throws where ReadHeader finds no header, so the bytes must be ones that Measure
    // accepts.
    DeviceContext context(player, ReadHeader(bytes).value().device);
    EMFDecoder decoder(context);
    for (ByteReader in(bytes); player.GoesOn(in.Position(), bytes.size());) {
        ByteReader start = in;
        const EMFRecord record{start.U32LE()};
        if (record == EMFRecord::kEnd)
            return true;
        // Taking the bytes from the record's start moves `in` on to the next record. A size below
        // 8, even 0, fails the skip and ends the loop, which could otherwise stand still.
        ByteReader fields(in.Bytes(start.U32LE()));
        fields.Skip(kRecordHeaderSize);
        if (!fields.Ok())
            break;
        decoder.Play(record, fields);
    }
    return false;
}

} // namespace Metafile
