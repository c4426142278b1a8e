/*
 * Makes a page item of an SVG stream: an empty item is created, the SVG is parsed and rendered
 * once, and bounds, transparency, font names and a proxy image are stored on the item. The file
 * reference and the document's preferences follow only when that has succeeded. Failures travel
 * through the global error, which decides at the end whether the caller gets the item or a null
 * UID.
 */
#include "components/pageitems/svg/SVGImport.h"

#include "components/pageitems/svg/ISVGAttributes.h"
#include "components/pageitems/svg/ISVGPlaceProviderFacade.h"
#include "components/pageitems/svg/ISVGPrefs.h"
#include "components/pageitems/svg/ParsedSVG.h"
#include "components/pageitems/svg/SVGProxy.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/session/ISession.h"
#include "sdk/ui/CAlert.h"

namespace {

bool UserAcceptsMissingFonts()
{
    // Whatever is not the Cancel button counts as consent.
    constexpr int kOKButton = 1, kCancelButton = 2;
    return CAlert::ModalAlert("This file contains one or more fonts which are unavailable on this machine. Do you "
                              "still want to place this file?",
                              "OK", "Cancel", kNullString, kOKButton, CAlert::kQuestionIcon) != kCancelButton;
}

void StoreFontNames(const ParsedSVG& svg, const UIDRef& item)
{
    VqVector<XoString> fonts;
    svg->GetFontList(fonts);
    if (!fonts.empty())
        InterfacePtr<IFontNames>(item)->SetNeededFontNames(fonts);
}

// Does all its checks before it stores what it learned from the SVG, so unreadable data, empty
// bounds or a cancel leave these fields of the item unset.
ErrorCode ImportSVGIntoItem(IXoStream* stream, const UIDRef& item, Vq::UIFlags uiFlags)
{
    RecordImportOf(item);
    const ParsedSVG svg(stream);
    if (!svg)
        return ErrorUtils::SetFirstError(kFailure, "$$$/SVG/Unreadable");
    const XoRect bounds = svg->GetDocBounds();
    const CTDXDisplayList list = svg->RenderToDisplayList();
    if (bounds.IsEmpty() || !list)
        return ErrorUtils::SetFirstError(kFailure, "$$$/SVG/NoBounds");
    // With the UI suppressed nobody is asked, and the import goes on in spite of a font warning.
    if (uiFlags != Vq::kSuppressUI && svg->HasFontWarning() && !UserAcceptsMissingFonts())
        return ErrorUtils::SetFirstError(kCancel);

    SetData<IGraphicBoundsData>(item, bounds);
    SetData<IBoolData>(item, svg->HasTransparency());
    StoreFontNames(svg, item);
    // Takes the list that was rendered for the check above, so the SVG is not rendered a second
    // time.
    MakeSVGProxy(item, bounds, list);
    return ErrorUtils::XoGetGlobalErrorCode();
}

void RecordSVGFileReference(IXoStream* stream, const UIDRef& item)
{
    if (const InterfacePtr<IFileData> file{stream})
        AttachFileMetaData(item, file->Get());
}

void ApplyDocumentPreferences(const UIDRef& item)
{
    // The document's preferences sit on the root object of the item's database.
    const InterfacePtr<ISVGDocPrefs> preferences(item.Sibling(item.GetDataBase()->GetRootUID()));
    // Mode 0 stands for both a document without these preferences and one whose flag is off.
    SetData<ISVGAttributes>(item, preferences && preferences->GetFlag() ? preferences->GetMode() : 0);
}

} // namespace

UIDRef ImportSVG(IDataBase* database, IXoStream* stream, Vq::UIFlags uiFlags)
{
    // Holds creation and filling together as one sequence, because the item exists before it is
    // known whether the SVG can be read.
    const ScopedSequence sequence;
    UIDRef item;
    if (UtilsBoss::QueryUtils<Facade::ISVGPlaceProviderFacade>()->CreateSVGPageItem(database, &item) == kSuccess &&
        ImportSVGIntoItem(stream, item, uiFlags) == kSuccess) {
        RecordSVGFileReference(stream, item);
        ApplyDocumentPreferences(item);
    }
    // Looks at the global error and not at the results above, so an error from the last two steps
    // also gives a null UID.
    return ErrorUtils::HasError() ? UIDRef(database, UID()) : item;
}
