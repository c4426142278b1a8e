/*
 * Creates empty SVG page items and tells by content whether a stream holds SVG. The check inflates
 * compressed data when needed, reads a short start and looks for an svg tag in it. Afterwards the
 * stream is open and at its start again, so that the import or another provider can read it from
 * there.
 */
#include "components/pageitems/svg/ISVGPlaceProviderFacade.h"
#include "components/pageitems/svg/gzip/ISVGUtils.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/session/ISession.h"

#include <algorithm>

namespace {

constexpr int64_t kSniffedSize = 1023;

/// The first bytes of the data, inflated when it is compressed.
std::string ReadStart(IXoStream* stream)
{
    // IsGzipStream leaves the stream at its start, so plain data is read from its first byte
    // wherever the caller had left it.
    const auto utils = UtilsBoss::QueryUtils<ISVGUtils>();
    if (!utils->IsGzipStream(stream))
        return stream->ReadBytes(kSniffedSize);
    const InterfacePtr<IXoStream> gzip = utils->CreateGzipStream(stream, kGzipRead);
    // When no gzip stream can be made the text is empty, which holds no tag, so the stream is
    // turned down.
    return gzip ? gzip->ReadBytes(kSniffedSize) : std::string();
}

bool HasSVGTag(std::string text)
{
    constexpr std::string_view kOpener = "<svg", kShortestTag = "<svg/>";
    // Lowers ASCII letters only, which makes the search independent of case and locale. The text
    // is a copy that the function may change.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    const size_t position = text.find(kOpener);
    // The opener must leave room for the shortest complete tag. In a start of 1023 bytes one at
    // 1017 counts, as 1017 + 6 = 1023, and one at 1018 does not.
    return position != std::string::npos && position + kShortestTag.size() <= text.size();
}

class SVGPlaceProviderFacade final : public CXoUnknown<Facade::ISVGPlaceProviderFacade> {
public:
    using CXoUnknown::CXoUnknown;

    ErrorCode CreateSVGPageItem(IDataBase* database, UIDRef* newItem) override
    {
        const UIDRef item = CreatePageItem(
            {.database = database, .boss = kSVGPageItemBoss, .blendsInCMYK = DocumentBlendsInCMYK(database)});
        *newItem = UIDRef(database, item.GetUID());
        return ErrorUtils::XoGetGlobalErrorCode();
    }

    IImportProvider::ImportAbility CanImportStream(IXoStream* stream) override
    {
        // ReadStart needs a stream that is open for reading; others are turned down untouched.
        if (!stream || !stream->IsReading())
            return IImportProvider::kCannotImport;
        const bool isSVG = HasSVGTag(ReadStart(stream));
        // A gzip stream has closed its base, which the next provider still wants to read.
        stream->Open();
        stream->Seek(0);
        return isSVG ? IImportProvider::kFullImport : IImportProvider::kCannotImport;
    }
};

} // namespace

REGISTER_IMPLEMENTATION(SVGPlaceProviderFacade, kSVGPlaceProviderFacadeImpl);
