#include "components/pageitems/eps/print/FontDownloader.h"

#include "components/pageitems/eps/model/EPSErrors.h"
#include "enginebinding/EPSFontStream.h"
#include "sdk/support/ScopeExit.h"

namespace {

using enum GYTechnology;

constexpr std::pair<GYTechnology, uint32_t> kSearches[] = {
    {kType1, 0}, {kType1, kGYFindInactive}, {kTrueType, kGYFindInactive}, {kCID, kGYFindInactive}};

CGYFontDict FindFont(const XoString& name)
{
    const CGYFontSet fonts = GlyphaneMain::GetMainFontSet();
    for (const auto& [technology, options] : kSearches) {
        if (CGYFontDict font = fonts ? fonts.FindFont(name.GetUTF8String(), technology, options) : CGYFontDict())
            return font;
    }
    return {};
}

bool HasName(const CGYFontDict& font, const XoString& name)
{
    const CNEXStringAtom own = font.GetName();
    return own && own.GetText() == name.GetUTF8String();
}

} // namespace

FontDownloader::FontDownloader(const PrintSettings& settings, IPrintOutput* output,
                               const CTDXPrintPSResInfoClient& client, XoPSPassThroughResServer& server,
                               std::string itemFile)
    : fSettings(settings), fOutput(output), fClient(client), fServer(server), fItemFile(std::move(itemFile)),
      fStream(std::make_unique<EPSFontStream>([output, &client](const uint8_t* bytes, uint32_t length) {
          return CallPSResInfoSelector2(output, bytes, length, client);
      }))
{
}

void FontDownloader::DownloadNeededFonts(IEPSTagTable& tags)
{
    if (fSettings.fontDownload == PrintSettings::FontDownload::kNone)
        return;
    const VqVector<XoString> supplied = tags.GetAll(&IEPSTagTable::GetSuppliedFont);
    std::set<XoString> present(supplied.begin(), supplied.end());
    for (const XoString& name : tags.GetAll(&IEPSTagTable::GetNeededFont)) {
        if (present.insert(name).second)
            Download(name);
    }
}

void FontDownloader::Download(const XoString& name)
{
    const CGYFontDict font = FindFont(name);
    if (!font)
        return;
    const GYFontTraits traits = font.GetTraits();
    if (!IsWanted(name, traits))
        return;
    StreamProcSets(traits);

    CallPSResInfoSelector6(fOutput, name.GetPlatformString(), fClient);
    const ScopeExit endFont([this] { CallPSResInfoSelector7(fOutput, fClient); });
    const bool isMultipleMaster = traits.designAxes > 0 && HasName(font, name);
    if (!(isMultipleMaster ? StreamMultipleMaster(font, traits) : Generate(font, name)))
        SetFontDownloadError(name.GetUTF8String(), fItemFile);
}

bool FontDownloader::IsWanted(const XoString& name, const GYFontTraits& traits) const
{
    if (fSettings.destination == PrintSettings::Destination::kPortableFile && !(traits.permissions & kGYMayEmbed))
        return false;
    if (traits.writingScript != kGYRomanScript)
        return true;
    if (traits.status == GYFontStatus::kPrinterOnly ||
        fSettings.fontDownload == PrintSettings::FontDownload::kNonRomanOnly)
        return false;
    if (fSettings.downloadsPrinterFonts)
        return true;
    const CTDXPPD printer = CTDXPPD::NewPPD(fSettings.printerDescription.GetPath());
    return !printer || !printer.ListsFont(name.GetPlatformString());
}

void FontDownloader::StreamProcSets(const GYFontTraits& traits)
{
    const bool isLevel2 = fSettings.languageLevel == PrintSettings::LanguageLevel::kLevel2;
    const bool hasPlainOutlines = traits.technology == kTrueType || traits.technology == kType1 || traits.isCFF;
    for (const auto& [kind, isNeeded] : {std::pair{GYProcSet::kOutlineEmulation, isLevel2 && hasPlainOutlines},
                                         {GYProcSet::kSynthetic, traits.status == GYFontStatus::kSynthetic},
                                         {GYProcSet::kComposite, traits.technology == kComposite}}) {
        if (isNeeded && fStreamedProcSets.insert(kind).second)
            CGYPSFontGenerator::StreamProcSet(kind, fStream);
    }
}

bool FontDownloader::StreamMultipleMaster(const CGYFontDict& font, const GYFontTraits& traits) const
{
    if (traits.technology == kTrueType || (traits.isCFF && traits.technology != kComposite))
        return false;
    CGYPSFontGenerator::StreamFont(font, fStream);
    return true;
}

bool FontDownloader::Generate(const CGYFontDict& font, const XoString& name) const
{
    const auto generator =
        CGYPSFontGenerator::NewPSFontGenerator(font, fStream, name.GetPlatformString(), !fSettings.hexData);
    if (!generator)
        return false;
    generator.DownloadIncr();
    fServer.AddSuppliedFont(name);
    return true;
}
