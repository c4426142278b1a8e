#include "components/pageitems/eps/print/GenericEPSImageClient.h"

#include "sdk/drawing/PortInterfaces.h"
#include "sdk/support/ScopeExit.h"

// While it plays, the host port is an ordinary one that crops nothing: else the shape would call for a client again.
bool GenericEPSImageClient::Play(const CTDXPort& port, bool asArtwork)
{
    const InterfacePtr<IEnginePortAccess> access(fData->GetGraphicsPort());
    const InterfacePtr<IPortAttributes> attributes(fData->GetGraphicsPort());
    if (!port || !access || !attributes)
        return false;

    const CTDXPort ownPort(access->GetEnginePort());
    const ScopeExit restore([&, kind = access->GetKind(), crops = fData->GetOption(kCropImagesOption)] {
        access->Attach(ownPort.Get(), kind);
        attributes->SetOption(kCropImagesOption, crops);
    });
    access->Attach(port.Get());
    attributes->SetOption(kCropImagesOption, 0);
    return DrawItem(fData, fFlags, asArtwork);
}
