/*
 * Finds the import provider for a stream, lets it make an item and puts that item on a page.
 * PlaceStream runs the whole path: ImportStream asks FindImportProvider for a provider and links
 * the result to its file, then PutOnPage frames the item or adds it to the page. Failures travel
 * as the global error, which the steps test before they answer an item. Each of these three
 * operations opens a sequence of its own, so the inner ones nest when PlaceStream calls them.
 */
#include "host/document/placing/Placing.h"

#include "sdk/commands/CmdUtils.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/links/ILink.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/objects/Services.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"

#include <algorithm>

namespace {

void EnsureLink(const UIDRef& graphic, const PWFile& file)
{
    const std::optional<URI> uri = UtilsBoss::QueryUtils<IURIUtils>()->FileToURI(file);
    // A provider may have linked the graphic itself, and a second link to the same file must not
    // be added. A stream whose file gives no URI stays without a link.
    if (uri && !UtilsBoss::QueryUtils<ILinkUtils>()->FindLink(graphic))
        QueryDocument<ILinkFacade>(graphic.GetDataBase())
            ->CreateLink(ILink::kImport, kPlacingLinkClient, graphic.GetUID(), *uri);
}

/// A file that has the name of a known format may be one that its provider cannot tell by its first bytes.
XoString DescribeRefusal(const PWFile& file)
{
    for (const InterfacePtr<IVqServiceProvider>& service : QueryServiceProviders(kImportProviderService)) {
        // A provider is asked about the file here, not about the stream as in FindImportProvider.
        // If one accepts the file although the stream was refused, the message names the
        // extension, so a refused file called a.png is said not to begin as a .png file should.
        if (CreateObject<IImportProvider>(GetClass(service))->CanImportThisFile(file) != IImportProvider::kCannotImport)
            return Translated("The file is not in a format that can be placed: it does not begin as a .^1 file should.",
                              {file.GetExtension()});
    }
    return "The file is not in a format that can be placed.";
}

/// Whether the provider makes page items of data in one of the flavours.
bool ReadsClipboard(const IImportProvider& provider, ClipboardFlavors clipboard)
{
    if (provider.GetInternalFlavor() != kPageItemFlavor)
        return false;
    for (int32_t index = 0; index < provider.CountExternalFlavors(); ++index)
        if (std::find(clipboard.begin(), clipboard.end(), provider.GetExternalFlavor(index)) != clipboard.end())
            return true;
    return false;
}

// Having graphic bounds marks a bare graphic. An item that the provider has already framed goes
// onto the page as it is.
bool NeedsFrame(const UIDRef& item)
{
    return InterfacePtr<IGraphicBoundsData>(item) != nullptr;
}

} // namespace

std::vector<PlaceableFormat> ListPlaceableFormats()
{
    std::vector<PlaceableFormat> formats;
    for (const InterfacePtr<IVqServiceProvider>& service : QueryServiceProviders(kImportProviderService)) {
        const auto provider = CreateObject<IImportProvider>(GetClass(service));
        for (int32_t format = 0; format < provider->CountFormats(); ++format) {
            // The reference stays valid because nothing is added to the formats until the loop
            // over the extensions is done.
            PlaceableFormat& entry = formats.emplace_back(PlaceableFormat{provider->GetFormatName(format), {}});
            for (int32_t index = 0; index < provider->CountExtensions(format); ++index)
                entry.extensions.push_back(provider->GetExtension(format, index));
        }
    }
    return formats;
}

InterfacePtr<IImportProvider> FindImportProvider(IXoStream* stream, ClipboardFlavors clipboard)
{
    InterfacePtr<IImportProvider> best;
    IImportProvider::ImportAbility bestAbility = IImportProvider::kCannotImport;
    for (const InterfacePtr<IVqServiceProvider>& service : QueryServiceProviders(kImportProviderService)) {
        const auto provider = CreateObject<IImportProvider>(GetClass(service));
        if (!clipboard.empty() && !ReadsClipboard(*provider, clipboard))
            continue;
        const IImportProvider::ImportAbility ability = provider->CanImportThisStream(stream);
        // Probing moves the stream. Without going back, the next provider, and later the import
        // itself, would start reading in the middle of the data.
        stream->Seek(0);
        // The comparison relies on the abilities being ordered from kCannotImport upwards. It is
        // strict, so of two equal providers the one asked first is kept, and one that cannot
        // import is never chosen.
        if (ability > bestAbility) {
            best = provider;
            bestAbility = ability;
        }
        if (ability == IImportProvider::kFullImport)
            break;
    }
    return best;
}

UIDRef ImportStream(IDataBase* database, IXoStream* stream, Vq::UIFlags uiFlags, const UIDRef& previous,
                    ClipboardFlavors clipboard)
{
    const ScopedSequence sequence("Import");
    UIDRef imported;
    if (const InterfacePtr<IImportProvider> provider = FindImportProvider(stream, clipboard))
        provider->ImportThis(database, stream, uiFlags, &imported, previous ? &previous : nullptr);
    // Reached when no provider takes the stream, and also when the chosen one makes no item.
    if (!imported)
        ErrorUtils::SetFirstError(kFailure, DescribeRefusal(GetData<IFileData>(stream)));
    // An item made by a provider that also raised an error is not handed on.
    if (ErrorUtils::HasError())
        return {};

    // The link belongs to the graphic and not to a frame around it, because Replacing.cpp looks
    // links up by the graphic.
    EnsureLink(GraphicOf(imported), GetData<IFileData>(stream));
    return imported;
}

// Only a frame with exactly one child is looked through. An empty frame, a frame with two children
// and an item that is no frame are answered themselves.
UIDRef GraphicOf(const UIDRef& imported)
{
    const UIDList content = GetChildren(imported);
    return GetData<IFrameFlag>(imported) && content.Length() == 1 ? content.GetRef(0) : imported;
}

UIDRef PutOnPage(const UIDRef& imported, const UIDRef& page, const XoPoint& topLeft)
{
    const ScopedSequence sequence("Place");
    // Taken before anything moves. When the item is framed below, it is the graphic itself, and
    // this reference still names it inside its new frame.
    const UIDRef graphic = GraphicOf(imported);
    if (NeedsFrame(imported))
        CmdUtils::ProcessCommand<IFrameItemsCmdData>(kFrameItemsCmdBoss, imported, {page.GetUID(), topLeft});
    else if (UtilsBoss::QueryUtils<IHierarchyUtils>()->AddToHierarchy(imported, page.GetUID()) == kSuccess)
        UtilsBoss::QueryUtils<IGeometryUtils>()->MoveItemTo(imported, topLeft);
    return ErrorUtils::HasError() ? UIDRef() : graphic;
}

UIDRef PlaceStream(IXoStream* stream, const UIDRef& page, const XoPoint& topLeft, Vq::UIFlags uiFlags)
{
    const ScopedSequence sequence("Place");
    const UIDRef imported = ImportStream(page.GetDataBase(), stream, uiFlags);
    return imported ? PutOnPage(imported, page, topLeft) : UIDRef();
}
