/*
 * Holds what a shape draws with. Settings and options are asked of the port at each call, while
 * the content matrix is read once, at construction.
 */
#include "sdk/drawing/GraphicsData.h"

#include "sdk/drawing/PortInterfaces.h"

GraphicsData::GraphicsData(IGraphicsPort* port, const DrawOptionsSet& options, IDrawManager* drawManager, IView* view)
    : fPort(port), fOptions(options), fDrawManager(drawManager), fView(view)
{
    if (const InterfacePtr<IPortState> state{port})
        fContentMatrix = state->GetMatrix();
}

PortSettings GraphicsData::GetSettings() const
{
    const InterfacePtr<IPortAttributes> attributes(fPort);
    return attributes ? attributes->GetSettings() : PortSettings();
}

std::optional<XoReal> GraphicsData::FindOption(PortOption option) const
{
    const InterfacePtr<IPortAttributes> attributes(fPort);
    return attributes ? attributes->FindOption(option) : std::nullopt;
}

bool GraphicsData::IsExporting() const
{
    // `IsSet` cuts the value to a whole number first, so an option of 0.5 counts as not set.
    return HasInterface(fPort, IID_IOUTPUTPORT) || IsSet(kExportOption);
}
