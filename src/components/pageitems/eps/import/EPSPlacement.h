#pragma once

#include "components/pageitems/eps/import/IEPSPreferences.h"
#include "components/pageitems/eps/import/StreamRecognition.h"
#include "components/pageitems/eps/model/IEPSAttributes.h"

/// One stream on its way through the place provider: the item is made, filled by the import command and given its
/// outline, all in one sequence.
class EPSPlacement {
public:
    /// The provider's boss may name a ready preview image (`IUIDRefData`) and the URI to link to (`IURIData`).
    /// `previous` is the item that is being replaced, if any.
    EPSPlacement(const IXoUnknown* provider, IXoStream* stream, const StreamRecognition& recognition,
                 Vq::UIFlags uiFlags, const UIDRef& previous);

    /// Answers the new item, the frame that crops it or what it was converted to; without a UID after a failure.
    UIDRef Run(IDataBase* database);

private:
    bool IsEPS() const { return fRecognition.kind == GraphicKind::kEPS; }
    bool IsConversionWanted() const;
    EPSPreference GetPlaceMode() const;
    EPSImportFlags ChooseImportFlags() const;
    bool WantsClippingPath() const;

    UID Import(IDataBase* database);
    void CreateItem(IDataBase* database);
    void InheritQRCodeData() const;
    void AnnounceImport() const;
    void ProcessImportCommand() const;
    UID MakeOutline() const;
    void StoreData() const;

    const IXoUnknown* const fProvider;
    IXoStream* const fStream;
    const StreamRecognition fRecognition;
    const Vq::UIFlags fUIFlags;
    const UIDRef fPrevious;
    /// Whether the PostScript becomes page items.
    bool fConverts = false;
    UIDRef fItem;
};
