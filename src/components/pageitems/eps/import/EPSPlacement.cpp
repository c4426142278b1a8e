/*
 * Places one recognised stream as a page item. `Run` first settles the place mode and whether the
 * PostScript is converted, because the boss of the new item depends on that. `Import` then makes
 * the item, fills it through the import command and gives it an outline, or unwraps the converted
 * group. The steps share `fConverts` and `fItem`, so both must be set before the later ones run.
 * Failures travel as the global error, which `Run` turns into a result without a UID.
 */
#include "components/pageitems/eps/import/EPSPlacement.h"

#include "components/pageitems/eps/import/IImportEPSCmdData.h"
#include "components/pageitems/eps/import/PlacedOutline.h"
#include "components/pageitems/eps/import/conversion/PageItemConversion.h"
#include "components/pageitems/eps/qrcode/IQRCodeDataRef.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/links/ILink.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/placing/ImportServices.h"
#include "sdk/postscript/PostScriptID.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"

namespace {

constexpr XoReal kImportResolution = 72;

InterfacePtr<IEPSPreferences> Preferences()
{
    return QuerySessionPreferences<IEPSPreferences>();
}

void ScheduleAlert(const XoString& key)
{
    const InterfacePtr<ICommand> alert = CmdUtils::CreateCommand(kAlertCmdBoss);
    SetData<IStringData>(alert, key);
    CmdUtils::ScheduleCommand(alert);
}

} // namespace

EPSPlacement::EPSPlacement(const IXoUnknown* provider, IXoStream* stream, const StreamRecognition& recognition,
                           Vq::UIFlags uiFlags, const UIDRef& previous)
    : fProvider(provider), fStream(stream), fRecognition(recognition), fUIFlags(uiFlags), fPrevious(previous)
{
}

UIDRef EPSPlacement::Run(IDataBase* database)
{
    const UIDRef none(database, kInvalidUID);
    // Any other mode ends here with an invalid UID and without setting an error.
    if (GetPlaceMode() != kEPSPlaceAsItem)
        return none;

    // An obstacle does not stop the placement. If conversion is wanted but an obstacle is found,
    // `fConverts` stays false, the stream is placed as an ordinary EPS item, and the user is told
    // once that has succeeded.
    const bool mayConvert = IsEPS() && IsConversionWanted();
    const XoString obstacle = mayConvert ? FindConversionObstacle(fStream) : XoString();
    fConverts = mayConvert && obstacle.IsEmpty();
    // The error is tested before `Import` so that one raised while looking for an obstacle creates
    // no item, and again below for one raised during the import.
    const UID outermost = ErrorUtils::HasError() ? kInvalidUID : Import(database);
    if (ErrorUtils::HasError())
        return none;
    if (!obstacle.IsEmpty())
        ScheduleAlert(obstacle);
    return fItem.Sibling(outermost);
}

UID EPSPlacement::Import(IDataBase* database)
{
    const ScopedSequence sequence;
    CreateItem(database);
    InheritQRCodeData();
    AnnounceImport();
    ProcessImportCommand();
    // The steps below work on a filled item, so a failed command must not reach them.
    if (ErrorUtils::HasError())
        return kInvalidUID;
    if (fConverts)
        return UnwrapConversion(fItem).GetUID();

    const UID outermost = MakeOutline();
    // `fConverts` is false here, so a wanted conversion did not take place: there was an obstacle,
    // or the stream is not EPS. The item then stores the stream's data.
    if (IsConversionWanted())
        StoreData();
    return outermost;
}

bool EPSPlacement::IsConversionWanted() const
{
    // A stream from a file is not converted, whatever the policy says.
    if (HasInterface(fStream, IID_IFILEDATA))
        return false;
    // With the policy on, the only remaining question is whether the replaced item has a link: a
    // linked one is not replaced by converted items. With it off, only illustration clipboard data
    // is converted.
    if (GetData<IPasteConversionPolicy>(UtilsBoss::QueryUtils<IPasteConversionPolicy>()))
        return !UtilsBoss::QueryUtils<ILinkUtils>()->FindLink(fPrevious);
    return HasInterface(fStream, IID_IILLUSTRATIONCLIPBOARDDATA);
}

EPSPreference EPSPlacement::GetPlaceMode() const
{
    // The preference counts only for a new EPS that is not to be converted. Replacing an item, for
    // instance, gives `kEPSPlaceAsItem` whatever the user has chosen.
    return !IsEPS() || fPrevious || IsConversionWanted() ? kEPSPlaceAsItem : Preferences()->GetPlaceMode();
}

EPSImportFlags EPSPlacement::ChooseImportFlags() const
{
    EPSImportFlags flags;
    // A replacement takes over the flags of the old EPS item, so a later change of the preferences
    // does not alter how it is read. Pictures that are not EPS keep the default flags.
    if (const InterfacePtr<IEPSAttributes> previous(fPrevious); previous && IsEPS()) {
        flags = previous->GetImportFlags();
    } else if (IsEPS()) {
        flags.readInkColors = Preferences()->GetImportOption1() == kEPSReadInkColors;
        flags.reserved = Preferences()->GetImportOption2() == kEPSReservedOptionOn;
        flags.readOPILinks = Preferences()->GetImportOption3() == kEPSReadOPILinks;
    }
    // Set last, so it also overrides the value inherited from a previous item.
    flags.readPastHeader = true;
    return flags;
}

bool EPSPlacement::WantsClippingPath() const
{
    return !InterfacePtr<IEPSAttributes>(fPrevious) && Preferences()->GetImportOption4() == kEPSApplyClipPath;
}

void EPSPlacement::CreateItem(IDataBase* database)
{
    // EMF shares the WMF boss, since only PICT is told apart here.
    const ClassID pictureBoss = fRecognition.kind == GraphicKind::kPICT ? kPICTItemBoss : kWMFItemBoss;
    const ClassID epsBoss = fConverts ? kGroupItemBoss : kEPSItemBoss;
    fItem = CreatePageItem({.database = database,
                            .boss = IsEPS() ? epsBoss : pictureBoss,
                            .bounds = std::nullopt,
                            .blendsInCMYK = IsEPS() && !fConverts && DocumentBlendsInCMYK(database)});
}

void EPSPlacement::InheritQRCodeData() const
{
    const UIDRef data = GetQRCodeData(fPrevious);
    // The class test leaves out pictures and the group made for a conversion. The data is copied,
    // so the new item does not link to the old item's object.
    if (data && GetClass(fItem) == kEPSItemBoss)
        LinkQRCodeData(fItem, fItem.GetDataBase()->CopyObject(data));
}

void EPSPlacement::AnnounceImport() const
{
    const auto status = QuerySession<IImportStatus>();
    if (status && IsEPS() && fUIFlags == Vq::kFullUI)
        status->SetCurrentImport(fItem, GetData<IFileData>(fStream).GetFileName());
}

void EPSPlacement::ProcessImportCommand() const
{
    const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kImportEPSCmdBoss);
    InterfacePtr<IImportEPSCmdData>(command)->Set(fItem.GetDataBase(), fItem.GetUID(), kImportResolution, fStream,
                                                  fUIFlags, ChooseImportFlags(),
                                                  GetData<IUIDRefData>(fProvider).GetUID());
    SetData<IURIData>(command, GetData<IURIData>(fProvider));
    SetData<IBoolData>(command, fConverts && fRecognition.fromIllustrationProduct);
    CmdUtils::ProcessCommand(command);
    // Cleared after the command has been given the UID above, so that the provider's next
    // placement does not pick up this one's preview.
    SetData<IUIDRefData>(fProvider, UIDRef::gNull);
}

UID EPSPlacement::MakeOutline() const
{
    // The order matters: the crop is made only when no clipping path is wanted or none could be
    // applied. In the other cases the item itself is the outermost one.
    if (!IsEPS() || (WantsClippingPath() && ApplyEmbeddedClippingPath(fItem)))
        return fItem.GetUID();
    return CropToStatedBox(fItem);
}

void EPSPlacement::StoreData() const
{
    // The import has already read from this stream, so it is rewound to store the data from its
    // first byte.
    fStream->Seek(0);
    const InterfacePtr<IStoredGraphicData> data(fItem);
    // An item without the interface counts as a failure too. The error set here makes `Run` answer
    // without a UID although the item was made.
    if (!data || !data->Store(fStream))
        ErrorUtils::SetFirstError(kFailure);
}
