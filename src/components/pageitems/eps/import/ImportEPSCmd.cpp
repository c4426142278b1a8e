/*
 * Imports one EPS stream in a fixed sequence of steps that hand their findings on through fJob.
 * The command data and the stream's facts come first, then the comments are scanned, the file is
 * linked and the content is made, and last come the attributes, the OPI links and the inks. A step
 * reports failure through the global error, which keeps the later steps from running. A group
 * receives converted page items, while any other item receives a proxy and the EPS attributes.
 */
#include "components/pageitems/eps/dsc/EPSCommentServer.h"
#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/dsc/ImageEditorTags.h"
#include "components/pageitems/eps/import/BoxRange.h"
#include "components/pageitems/eps/import/IEPSPreferences.h"
#include "components/pageitems/eps/import/IImportEPSCmdData.h"
#include "components/pageitems/eps/import/ImportLinks.h"
#include "components/pageitems/eps/import/ImportSwatches.h"
#include "components/pageitems/eps/import/ScreenPreview.h"
#include "components/pageitems/eps/import/TIFFPreview.h"
#include "components/pageitems/eps/import/conversion/PageItemConversion.h"
#include "components/pageitems/eps/model/EPSErrors.h"
#include "plugin/ImplementationRegistration.h"
#include "rxe/glue/IRastronixEPSImageData.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/fonts/IFontManager.h"
#include "sdk/images/IImageUtils.h"
#include "sdk/images/ImageObjects.h"
#include "sdk/placing/ImportServices.h"
#include "sdk/session/ISession.h"
#include "sdk/session/Platform.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/swatches/IInkResources.h"

#include <algorithm>
#include <set>

namespace {

bool IsInstalled(const XoString& fontName)
{
    const std::unique_ptr<IXoFont> font = QuerySession<IFontManager>()->FindFont(fontName);
    return font && font->GetStatus() == IXoFont::Status::kInstalled;
}

bool NeedsMissingFont(IEPSTagTable& tags)
{
    const VqVector<XoString> needed = tags.GetAll(&IEPSTagTable::GetNeededFont);
    const VqVector<XoString> suppliedList = tags.GetAll(&IEPSTagTable::GetSuppliedFont);
    const std::set<XoString> supplied(suppliedList.begin(), suppliedList.end());
    // A font that the file supplies need not be installed. With A and B needed and A supplied,
    // only B is looked up, and the search ends at the first missing font.
    return std::any_of(needed.begin(), needed.end(),
                       [&](const XoString& name) { return !supplied.contains(name) && !IsInstalled(name); });
}

/// Also true for a file of the image editor's that only its PostScript can draw.
bool HasRastronixImageData(const IXoUnknown* item)
{
    const InterfacePtr<IRastronixEPSImageData> image(item);
    return image && (image->IsDataAvailable() || (TagsPromiseImageEditorData(item) && !image->IsArchImageData()));
}

bool HostWantsPreviews()
{
    const auto policy = QuerySession<IPreviewPolicy>();
    // Without a policy in the session, previews are wanted.
    return !policy || policy->Get();
}

/// Fills an item that the caller has made with the graphic of a stream, or a group with the page items that the stream
/// converts to.
class ImportEPSCmd final : public SequenceCmd {
public:
    using SequenceCmd::SequenceCmd;

private:
    void Do() override
    {
        const ScopedSequence sequence(*this);
        // The order matters: ApplyAttributes stores the bounds and flags that ReadStreamInfo
        // found, and LinkOPIImages needs both the tags from ScanComments and the link from
        // LinkToFile.
        RunSteps({&ImportEPSCmd::ReadCommandData, &ImportEPSCmd::ReadStreamInfo, &ImportEPSCmd::ImportEPS,
                  &ImportEPSCmd::ApplyAttributes, &ImportEPSCmd::LinkOPIImages, &ImportEPSCmd::RecordInks});
    }

    void RunSteps(std::initializer_list<void (ImportEPSCmd::*)()> steps)
    {
        for (const auto step : steps) {
            // Tested before each step, so an error that is already set on entry runs nothing.
            // ImportEPS calls this function again for its own steps; when one of those fails, the
            // outer loop stops at its next test too.
            if (ErrorUtils::HasError())
                return;
            (this->*step)();
        }
    }

    void DoNotify() override
    {
        if (WLocaleSetting::GetLocale().IsInteractive())
            NotifyDocument(this, kPageItemProtocol);
    }

    XoString CreateName() override { return "Place EPS"; }

    void SetUpTarget() override
    {
        if (const InterfacePtr<IImportEPSCmdData> data{this})
            SetTarget(data->GetDataBase());
    }

    void ReadCommandData()
    {
        const InterfacePtr<IImportEPSCmdData> data(this);
        fJob.item = {data->GetDataBase(), data->GetItemUID()};
        fJob.stream = data->GetStream();
        fJob.resolution = data->GetResolution();
        fJob.uiFlags = data->GetUIFlags();
        fJob.importFlags = data->GetImportFlags();
        fJob.previewImage = data->GetPreviewImageUID();
        if (!fJob.stream || !GetClass(fJob.item))
            return ErrorUtils::XoSetGlobalErrorCode(kFailure);

        // The stream may arrive at any position, so it is rewound before it is measured and read.
        fJob.stream->Seek(0);
        const int64_t length = fJob.stream->Length();
        // A length of 2147483647 still passes and one byte more is refused, so a long stream
        // cannot be cut short by the cast to 32 bits below.
        if (length > INT32_MAX)
            return SetVRNError(kVRNInvalidFile);
        fJob.streamLength = static_cast<uint32_t>(length);
    }

    void ReadStreamInfo()
    {
        if (const VRNStatus status = GetEPSStreamInfo(fJob.stream, fJob.info); status != kVRNSuccess)
            SetVRNError(status);
        else if (!IsBoxInRange(fJob.info.bounds))
            SetEPSError(kEPSBBoxOutOfRangeError);
    }

    void ImportEPS() { RunSteps({&ImportEPSCmd::ScanComments, &ImportEPSCmd::LinkToFile, &ImportEPSCmd::MakeContent}); }

    void ScanComments()
    {
        if (const InterfacePtr<IEPSAttributes> attributes{fJob.item})
            attributes->SetDisplayMode(kEPSDisplayNormal);
        const InterfacePtr<IEPSTagTable> tags(fJob.item);
        // An item without a tag table skips the scan, the font check and the swatches, and this is
        // no error.
        if (!tags)
            return;

        // A file whose comments cannot be read may still draw, so the scan's result does not count.
        EPSCommentServer(tags, fJob.importFlags).ParseStream(fJob.stream, fJob.streamLength);
        // The tests run from left to right: fonts are looked up only when alerts may be shown, and
        // the user is asked only when one is missing. A refusal sets the cancel error, so no
        // swatch, link or content follows.
        if (fJob.MayShowAlerts() && NeedsMissingFont(*tags) &&
            ShowEPSImportAlert(kEPSAlertMissingFonts) == kEPSAlertRefused)
            return SetVRNError(kVRNCancelled);
        // Has to follow the scan, which fills the tag table that the swatches are read from.
        ImportSwatches(fJob);
    }

    void LinkToFile()
    {
        RecordImportOf(fJob.item);
        // A stream with no file behind it leaves the item without a link, and so later without OPI
        // children.
        if (!HasInterface(fJob.stream, IID_IFILEDATA))
            return;
        LinkItemToFile(fJob, GetData<IURIData>(this));
        if (!IsContainer())
            CopyLinkUtilityText(fJob);
    }

    bool IsContainer() const { return GetClass(fJob.item) == kGroupItemBoss; }

    void MakeContent()
    {
        if (!IsContainer())
            MakePreview();
        else if (HostWantsPreviews())
            ConvertToPageItems(fJob);
    }

    void MakePreview()
    {
        // Sharing comes before the preferences: an image taken over from another item is used even
        // when the proxy mode is kEPSProxyNever or the host wants no previews.
        if (TakeOverImageOfSameFile() || !HostWantsPreviews())
            return;
        const EPSPreference mode = QuerySessionPreferences<IEPSPreferences>()->GetProxyMode();
        // Only the as-needed mode tries the preview in the file, and it goes on to draw one when
        // that import fails. With kEPSProxyAlways both tests are false and the proxy is drawn at
        // once.
        if (mode == kEPSProxyNever || (mode == kEPSProxyAsNeeded && ImportTIFFPreview(fJob.item, fJob.stream)))
            return;
        ScreenPreview::Make(fJob);
    }

    bool TakeOverImageOfSameFile() const
    {
        const auto shared = UtilsBoss::QueryUtils<IImageUtils>()->FindImageOfSameFile(fJob.stream, fJob.item);
        // An image that is found must also be in this database's image list, or it is not taken
        // over.
        if (!shared.image || !QueryPreferences<IImageList>(fJob.GetDataBase())->Contains(shared.image))
            return false;
        // The index is copied from the item that already uses the image, so that both refer to the
        // same one within the file.
        SetData<IImageIndex>(fJob.item, GetData<IImageIndex>(fJob.item.Sibling(shared.sourceItem)));
        AttachImage(fJob.item, shared.image);
        return true;
    }

    void ApplyAttributes()
    {
        if (IsContainer())
            return;
        const VRNBox& box = fJob.info.bounds;
        // The box's y1 becomes the top and y0 the bottom. A box from (0, 0) to (100, 50) gives
        // left 0, top 50, right 100, bottom 0, so code that needs top below bottom in value must
        // normalize the rectangle first.
        const XoRect bounds{box.x0, box.y1, box.x1, box.y0};
        if (const InterfacePtr<IEPSAttributes> attributes{fJob.item}) {
            attributes->SetBounds(bounds);
            attributes->SetResolution(fJob.resolution);
            attributes->SetImportFlags(fJob.importFlags);
            attributes->SetFlags(fJob.info.psFlags | kEPSImportedFlag |
                                 (HasRastronixImageData(attributes) ? uint32_t{kEPSImageEditorDataFlag} : 0));
        }
        SetData<IGraphicBoundsData>(fJob.item, bounds);
    }

    void LinkOPIImages()
    {
        if (!IsContainer())
            CreateOPIImageLinks(fJob);
    }

    // Unlike the two steps before it, this one runs for groups as well.
    void RecordInks() { UtilsBoss::QueryUtils<IInkUsageUtils>()->ItemWasImported(fJob.item); }

    EPSImportJob fJob;
};

REGISTER_IMPLEMENTATION(ImportEPSCmd, kImportEPSCmdImpl);

} // namespace
