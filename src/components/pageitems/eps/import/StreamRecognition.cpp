/*
 * Decides whether a stream can be imported and as which kind of graphic. The first four bytes give
 * a provisional answer, which stands when the parsing library does not know the stream. Otherwise
 * the library's name for the kind is looked up in a table and may replace it.
 */
#include "components/pageitems/eps/import/StreamRecognition.h"

#include "components/pageitems/eps/import/ParserSetUp.h"
#include "sdk/session/ISession.h"
#include "sdk/session/Platform.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/support/DOSEPSBinaryHeader.h"
#include "sdk/support/ScopeExit.h"
#include "sdk/ui/ProgressBar.h"

namespace {

constexpr uint32_t kLongestName = 19;
constexpr std::string_view kIllustrationProduct = "Curvamentor";

// One row of the lookup: a name matches when it starts with the prefix, and the first row that
// fits wins.
struct KindName {
    std::string_view prefix;
    GraphicKind kind;
    bool needsSinglePage = false;
};

constexpr KindName kKindNames[] = {
    {"EPS", GraphicKind::kEPS},
    {"PostScript", GraphicKind::kEPS, true},
    {kIllustrationProduct, GraphicKind::kEPS},
    {"WMF", GraphicKind::kWMF},
    {"EMF", GraphicKind::kEMF},
    {"PICT", GraphicKind::kPICT},
};

void RecognizeProgressCallback(uint64_t done, uint64_t total)
{
    MainThreadTimer::UpdateTimestamp();
    const auto progress = QuerySession<IApplicationProgress>();
    // A total of zero would divide by zero. 50 of 200 gives 25 percent.
    if (total != 0 && progress && progress->IsShowing())
        progress->SetPercent(static_cast<int32_t>(done * 100 / total));
}

/// Empty when the library does not know the stream.
VRNPtr<IvrnDictionary> AskLibrary(IXoStream* stream)
{
    const VRNPtr<IvrnServer_Stream> libraryStream = NewLibraryStream(stream);
    VRNPtr<IvrnDictionary> info = VRNNewDictionary();
    VRNFormatID format{};
    if (!libraryStream || VRNRecognizeEx(*libraryStream, format, *info, RecognizeProgressCallback) != kVRNSuccess)
        return {};
    return info;
}

std::optional<GraphicKind> KindOf(const IvrnDictionary& info)
{
    const std::string name = info.Get(vrnKeyStreamKind, kLongestName).value_or("");
    const std::optional<int32_t> pages = info.Get(vrnKeyStreamPages);
    for (const KindName& row : kKindNames) {
        // PostScript needs a known page count of at most 1. A missing name becomes an empty one,
        // which matches no row.
        if (name.starts_with(row.prefix) && (!row.needsSinglePage || (pages && *pages <= 1)))
            return row.kind;
    }
    return std::nullopt;
}

} // namespace

StreamRecognition StreamRecognition::Of(IXoStream* stream)
{
    // These streams are turned away before anything is read, so their position does not change.
    if (!stream || HasInterface(stream, IID_IPAGEITEMSTREAM) || !stream->IsReading())
        return {};
    // Covers all the returns below, because the library leaves the stream wherever it stopped
    // reading.
    const ScopeExit rewind([stream] { stream->Seek(0); });
    stream->Seek(0);
    const std::string start = stream->ReadBytes(4);
    stream->Seek(0);

    const bool beginsAsEPS = start.starts_with("%!") || DOSEPSBinaryHeader::HasMagic(AsBytes(start));
    StreamRecognition found;
    if (beginsAsEPS)
        found = {IImportProvider::kFullImport, GraphicKind::kEPS};

    const VRNPtr<IvrnDictionary> info = AskLibrary(stream);
    if (!info)
        return found;
    found.fromIllustrationProduct =
        info->Get(vrnKeyStreamCreator, kLongestName).value_or("").starts_with(kIllustrationProduct);
    // The first bytes have already settled such a file as EPS, so the library's name for it is not
    // consulted.
    if (found.fromIllustrationProduct && beginsAsEPS)
        return found;

    // Without a matching row the provisional answer remains, so PostScript of several pages that
    // begins with "%!" is still taken as EPS.
    if (const std::optional<GraphicKind> kind = KindOf(*info)) {
        // The first bytes of a picture may be anything, so a JPEG file can pass for one.
        found.ability = start.starts_with("\xFF\xD8") ? IImportProvider::kPartialImport : IImportProvider::kFullImport;
        found.kind = kind;
    }
    return found;
}
