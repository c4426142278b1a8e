/*
 * Holds what has been recorded for one item, together with its fonts, its parse details and the
 * colour settings it was made under. A new port discards the graphic derived from the old one, and
 * a null port or a different list clears the cache. The graphic without overprinting is made on
 * demand by playing the recording once through a filter, and is then kept until the recording
 * changes.
 */
#include "components/pageitems/eps/display/EPSDisplayInfo.h"

#include "components/pageitems/eps/display/DisplayListRecording.h"
#include "enginebinding/CGPLineMgr.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/drawing/GraphicsData.h"
#include "sdk/drawing/PortInterfaces.h"
#include "sdk/drawing/ViewServices.h"

REGISTER_IMPLEMENTATION(EPSDisplayInfo, kEPSDisplayInfoImpl);

namespace {

// The pipeline stands in front of the target, so the marks of the list pass the stripping segment
// before they reach the port. An error on either side makes the result unusable, even if some
// marks have arrived.
bool PlayWithoutOverprint(const CTDXDisplayListPort& list, IGraphicsPort* port)
{
    const AutoGSave saved(port);
    const CTDXPort target(GetEnginePort(port));
    ApplyPortColorSettings(target, port);
    const CGPLineMgr pipeline = CGPLineMgr::NewMgr();
    if (!pipeline)
        return false;
    pipeline.AppendSegment(CGPLineMgr::CreateStripOverprintSegment());
    const CTDXPort entrance = pipeline.InstallInTDXPort(target);
    list.PlayDisplayList(entrance);
    return !list.HasError() && !entrance.HasError();
}

} // namespace

void EPSDisplayInfo::SetDisplayListPort(NEXContainerHandle port, bool portFlag)
{
    // A null port is the way to discard the cache: the list, the fonts and the resolution go with
    // it, not just the port.
    if (!port)
        return Clear();
    // The recording that is replaced no longer needs the image cache that was installed for it.
    if (const CTDXDisplayListPort replaced{fPort.Get()}; replaced && replaced.Get() != port)
        DeinstallTDXPort_DLImageCache(replaced.Get());
    fPort = CTDXPort(port);
    fStrippedGraphic = {};
    fPortFlag = portFlag;
}

void EPSDisplayInfo::SetDisplayList(const CTDXDisplayList& list)
{
    // Only a different list clears the cache. Storing the first list, or the same one again,
    // leaves the port and the fonts in place.
    if (fList && fList.Get() != list.Get())
        Clear();
    fList = list;
}

void EPSDisplayInfo::CopyFrom(const IEPSDisplayInfo* other)
{
    if (!other)
        return;
    fPort = CTDXPort(other->GetDisplayListPort());
    fList = other->GetDisplayList();
    SetFontSet(other->GetFontSet());
    fResolution = other->GetResolution();
    fParseFlag = other->GetParseFlag();
    fPortFlag = other->GetPortFlag();
    fUserValue = other->GetUserValue();
    // The derived graphic is not taken over; BuildOverprintStrippedGraphic makes it again from the
    // copied port when it is wanted.
    fStrippedGraphic = {};
}

void EPSDisplayInfo::Clear()
{
    // This has to come before the port is let go, because the image cache is found through it.
    if (const CTDXDisplayListPort recorder{fPort.Get()})
        DeinstallTDXPort_DLImageCache(recorder.Get());
    fPort = {};
    fList = {};
    fFontSet = {};
    fStrippedGraphic = {};
    fResolution = 0;
    fParseFlag = false;
    fPortFlag = false;
}

EPSDisplayInfo::ColorSettings EPSDisplayInfo::ReadColorSettings() const
{
    ColorSettings sources = kDocumentSettings;
    if (const InterfacePtr<IItemColorSettings> settings{this}) {
        for (size_t family = 0; family < sources.size(); ++family)
            sources[family] = settings->GetProfileSource(static_cast<TDXColorFamily>(family));
    }
    return sources;
}

bool EPSDisplayInfo::NeedsRebuild() const
{
    // With colour management off the answer is true whatever is cached, so the recorded settings
    // count only while it is on.
    return IsColorManagementOff() || ReadColorSettings() != fColorSettings || (!fPort && !fList);
}

bool EPSDisplayInfo::BuildOverprintStrippedGraphic(const GraphicsData* data)
{
    // An existing graphic is kept even if this drawing blends differently. The blending flag
    // therefore tells how the graphic was made, not what the present data asks for.
    if (fStrippedGraphic)
        return true;
    const CTDXDisplayListPort list(fPort.Get());
    const auto recorder = CreateObject<IGraphicRecorder>(kRecordingPortBoss);
    if (!list || !recorder)
        return false;
    recorder->StartRecording();
    if (!PlayWithoutOverprint(list, InterfacePtr<IGraphicsPort>(recorder)))
        return false;

    const CTDXGraphic graphic(recorder->NewGraphic(), kAdopt);
    // Anything but a group is refused, and the caller then has to play the list itself.
    if (!graphic || graphic.GetType() != TDXGraphicType::kGroup)
        return false;
    fStrippedGraphic = CTDXGraphicGroup(graphic.Get());
    fStrippedForBlending = data && data->GetOption(kBlendingOption) >= 1;
    return static_cast<bool>(fStrippedGraphic);
}
