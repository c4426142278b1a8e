// The fields that the records of WMF and EMF have in common.
#pragma once

#include "host/metafile/Outlines.h"
#include "sdk/support/ByteReader.h"

namespace Metafile {

template <class Coordinate>
float ReadNumber(ByteReader& in)
{
    return float(in.Read<Coordinate>(std::endian::little));
}

template <class Coordinate>
TDXPoint ReadPoint(ByteReader& in)
{
    return {ReadNumber<Coordinate>(in), ReadNumber<Coordinate>(in)};
}

/// Left, top, right and bottom, as they stand.
template <class Coordinate>
TDXRect ReadRect(ByteReader& in)
{
    const TDXPoint first = ReadPoint<Coordinate>(in), second = ReadPoint<Coordinate>(in);
    return {first.x, first.y, second.x, second.y};
}

inline TDXRect RectAt(TDXPoint origin, TDXPoint size)
{
    return {origin.x, origin.y, origin.x + size.x, origin.y + size.y};
}

/// So many results of `read`; none when the record ends before they do.
template <class Read>
auto ReadList(ByteReader& in, uint64_t count, Read read)
{
    std::vector<decltype(read(in))> list;
    while (list.size() < count && in.Ok())
        list.push_back(read(in));
    if (!in.Ok())
        list.clear();
    return list;
}

/// The number of points of each figure, and then all the points.
template <class Count, class Coordinate>
Ref<Path> ReadFigures(ByteReader& in, uint32_t figureCount, Ref<Path> (*make)(std::span<const TDXPoint>))
{
    const auto path = MakeRef<Path>();
    const auto readCount = [](ByteReader& from) { return from.Read<Count>(std::endian::little); };
    for (const Count count : ReadList(in, figureCount, readCount))
        path->Append(*make(ReadList(in, count, ReadPoint<Coordinate>)));
    return path;
}

/// The distances from each character to the next, with or without a vertical part.
template <class Coordinate>
std::vector<TDXPoint> ReadAdvances(ByteReader& in, uint32_t count, bool pairs)
{
    return ReadList(in, count, [pairs](ByteReader& from) {
        return pairs ? ReadPoint<Coordinate>(from) : TDXPoint{ReadNumber<Coordinate>(from), 0};
    });
}

} // namespace Metafile
