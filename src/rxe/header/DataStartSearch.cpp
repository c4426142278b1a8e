#include "rxe/header/DataStartSearch.h"

#include "rxe/header/TextCursor.h"

#include <algorithm>

namespace RXE {
namespace {

constexpr size_t kDataWindowSize = 32768;
constexpr size_t kCompositeWindowSize = 1024;

/// Slides over a file in steps that overlap, so that the marker and the line ends around it lie whole in one window.
class SearchWindow {
public:
    struct Match {
        uint64_t markerOffset;
        uint64_t dataOffset;
    };

    SearchWindow(RXEFileReader& file, uint64_t start, size_t size, std::string_view marker)
        : fFile(file), fOffset(start), fSize(size), fMarker(marker)
    {
        fFile.Seek(start);
    }

    uint64_t Offset() const { return fOffset; }
    std::string_view Text() const { return UpToZero(fBytes); }

    /// Moves on; false when the file has no more bytes.
    bool Advance()
    {
        const size_t kept = std::min(fMarker.size() + 4, fBytes.size());
        fOffset += fBytes.size() - kept;
        fBytes.erase(0, fBytes.size() - kept);
        return AppendBytes(fFile, fSize - kept, fBytes) != 0;
    }

    /// A marker at either edge is left to the neighbouring window, which shows what surrounds it.
    std::optional<Match> Find() const
    {
        const std::string_view text = Text();
        for (size_t at = text.find(fMarker, 1); at != text.npos; at = text.find(fMarker, at + 1)) {
            const size_t lineEnd = at + fMarker.size();
            const size_t data = lineEnd + (text.substr(lineEnd).starts_with("\r\n") ? 2 : 1);
            if (IsLineEnd(text[at - 1]) && data < fBytes.size())
                return Match{fOffset + at, fOffset + data};
        }
        return std::nullopt;
    }

private:
    RXEFileReader& fFile;
    uint64_t fOffset;
    size_t fSize;
    std::string_view fMarker;
    std::string fBytes;
};

} // namespace

DataStart FindDataStart(RXEFileReader& file, uint64_t start, std::string_view marker)
{
    DataStart result;
    SearchWindow window(file, start, kDataWindowSize, marker);
    while (!result.dataOffset && window.Advance()) {
        result.sawCIEBased = result.sawCIEBased || window.Text().find("/CIEBased") != std::string_view::npos;
        if (const auto match = window.Find())
            result.dataOffset = match->dataOffset;
    }
    return result;
}

bool HasDataStartBefore(RXEFileReader& file, uint64_t start, std::string_view marker, uint64_t limit)
{
    const auto isWithinLimit = [limit](uint64_t offset) { return limit == 0 || offset < limit; };
    SearchWindow window(file, start, kCompositeWindowSize, marker);
    while (window.Advance() && isWithinLimit(window.Offset()))
        if (const auto match = window.Find())
            return isWithinLimit(match->markerOffset);
    return false;
}

} // namespace RXE
