#include "components/pageitems/eps/print/PrintEPS.h"

#include "components/pageitems/eps/display/ItemDataStream.h"
#include "components/pageitems/eps/dsc/EPSTag.h"
#include "components/pageitems/eps/model/EPSErrors.h"
#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "components/pageitems/eps/print/FontDownloader.h"
#include "components/pageitems/eps/print/PrintedItem.h"
#include "components/pageitems/eps/print/RunOpiEngine.h"
#include "components/pageitems/eps/print/ScopedInkList.h"
#include "enginebinding/EPSNEXClientStream.h"
#include "opiengine/glue/OpiHostFiles.h"
#include "sdk/drawing/PortInterfaces.h"
#include "sdk/postscript/VRN.h"
#include "sdk/streams/StreamUtil.h"
#include "sdk/support/ScopeExit.h"

#include <cstring>

namespace {

using Server = XoPSPassThroughResServer;

/// In the order of `kProcessInkNames`.
constexpr void (Server::*kPlateSetters[])() = {&Server::SetCyanUsed, &Server::SetMagentaUsed, &Server::SetYellowUsed,
                                               &Server::SetBlackUsed};

/// The PostScript section of an EPS, and where it begins in the file.
struct PostScriptSection {
    /// Empty when it cannot be read.
    VRNPtr<IvrnServer_Stream> stream;
    int64_t start = 0;
};

PostScriptSection OpenPostScript(IXoStream* eps)
{
    auto section = std::make_unique<EPSNEXClientStream>(eps);
    const uint64_t length = section->GetSectionLength();
    const int64_t start = section->GetSectionStart();
    const CNEXPositionableStream stream(std::move(section));
    return {length > 0 && length <= UINT32_MAX ? VRNNewStream(stream.Get(), uint32_t(length)) : nullptr, start};
}

/// One item on its way into the print output.
class PassThrough {
public:
    PassThrough(const IXoUnknown* item, GraphicsData* data)
        : fItem(item), fData(data), fSettings(GetPrintSettings(data)), fOutput(data->GetGraphicsPort()), fTags(item),
          fFlags(InterfacePtr<IEPSAttributes>(item)->GetFlags()), fOPI(MakeItemOPI(item, fSettings.omitsEPS)),
          fClient(NewServer()), fServer(static_cast<Server*>(fClient.GetClient()))
    {
    }

    bool Print()
    {
        if (OmitForOPI(fItem, fData)) {
            WriteReference();
            return true;
        }
        const InterfacePtr<IXoStream> stream = OpenItemDataStream(fItem);
        if (stream)
            WriteData(stream);
        return stream != nullptr;
    }

private:
    std::unique_ptr<Server> NewServer() const
    {
        auto server = std::make_unique<Server>();
        for (size_t index = 0; index < std::size(kPlateSetters); ++index) {
            if (ItemUsesInkAsPlate(fItem, fData, kProcessInkNames[index]))
                (*server.*kPlateSetters[index])();
        }
        server->SetDependents(GetDependentSwatches(fItem));
        server->LoadFromTagTable(fTags);
        return server;
    }

    void WriteReference() const
    {
        const bool isPlate = (fFlags & kEPSDCSFlag) && fSettings.IsSeparating();
        if (isPlate)
            CallPSResInfoSelector4(fOutput, fClient);
        CallPSResInfoSelector0(fOutput, fClient, fOPI);
        CallPSResInfoSelector1(fOutput, fClient, fOPI);
        if (isPlate)
            CallPSResInfoSelector5(fOutput, fClient);
    }

    /// Whether the item is a DCS that only the document holds.
    bool HoldsItsPlates() const
    {
        EPSTag plate;
        return (fFlags & kEPSDCSFlag) && (LinkResourceIsState2(fItem) || GetItemLinkPath(fItem).empty()) &&
               fTags->FirstTagOfKind(kEPSTagPlateFile, plate) == kTagFound;
    }

    void WriteData(IXoStream* stream) const
    {
        const ScopedValue current(OpiCurrentStream(), HoldsItsPlates() ? stream : nullptr);
        CallPSResInfoSelector0(fOutput, fClient, fOPI);
        const ScopeExit endItem([this] { CallPSResInfoSelector1(fOutput, fClient, fOPI); });
        if (fServer)
            FontDownloader(fSettings, fOutput, fClient, *fServer, GetItemLinkPath(fItem)).DownloadNeededFonts(*fTags);

        const VRNPtr<IvrnDictionary> procSets = VRNNewDictionary();
        const PostScriptSection section = OpenPostScript(stream);
        VRNPtr<IvrnServer_Stream> postScript = section.stream;
        const bool isDerived = postScript && VRNNeedsDerivedStream(fFlags);
        if (isDerived)
            postScript = VRNDeriveStreamEx(*VRNNewPlainContext(), *postScript, *procSets);
        if (!postScript)
            return SetOpiPrintError(kOpiReadError, {}, GetItemLinkPath(fItem));

        OpiHostData host{postScript.get(), fOutput, fTags, &fClient};
        const std::unique_ptr<const IMappedBytes> mapped = isDerived ? nullptr : StreamUtil::MapFileStream(stream);
        if (!isDerived) {
            host.source = stream;
            host.sourceStart = section.start;
            if (mapped && uint64_t(section.start) + postScript->GetLength() <= mapped->Bytes().size()) {
                host.mapped = mapped.get();
                host.mappedInput = mapped->Bytes().substr(section.start, postScript->GetLength());
            }
        }
        host.NoteEndOfRun(RunOpiEngine(fItem, fData, host, fOPI));
        if (host.untoldErrorCode != kOpiNoError)
            SetOpiPrintError(host.untoldErrorCode, host.untoldErrorPath, GetItemLinkPath(fItem));
        RecordProcSets(*procSets);
    }

    void RecordProcSets(const IvrnDictionary& found) const
    {
        for (int32_t index = 0; fServer; ++index) {
            const std::string key = std::string(kVRNProcSetKeyPrefix) + std::to_string(index);
            const std::optional<VRNProcSet> set = found.Get(VRNKey<VRNProcSet>{key});
            if (!set)
                return;
            const std::string_view name(set->name.data(), strnlen(set->name.data(), set->name.size()));
            fServer->AddSuppliedProcSet({XoString::Plain(name), {set->version, set->revision}});
        }
    }

    const IXoUnknown* fItem;
    GraphicsData* fData;
    const PrintSettings fSettings;
    const InterfacePtr<IPrintOutput> fOutput;
    const InterfacePtr<IEPSTagTable> fTags;
    const uint32_t fFlags;
    const CTDXOPI fOPI;
    const CTDXPrintPSResInfoClient fClient;
    /// Owned by the client's container; null when the engine could not make that.
    Server* const fServer;
};

} // namespace

bool PrintEPS(const IXoUnknown* item, GraphicsData* data)
{
    const ScopedInkList inks(CTDXPort(GetEnginePort(data->GetGraphicsPort())), item);
    return PassThrough(item, data).Print();
}
