#pragma once

#include "components/pageitems/eps/import/EPSServer_Display_DL.h"
#include "enginebinding/CTDXDisplayList.h"

class IDCSInfo;

/// A DCS file inside converted PostScript. It stays one item, and its artwork is recorded instead of being converted.
class EmbeddedDCS {
public:
    /// Gives a new `kEmbeddedEPSItemBoss` item its plates, and an empty display list.
    EmbeddedDCS(const UIDRef& item, const XoRect& box, const IDCSInfo* plates, XoReal resolution,
                const EPSImportFlags& flags);

    const UIDRef& GetItem() const { return fItem; }
    /// What records the artwork.
    IvrnServer_Display& GetServer() { return fServer; }
    /// Gives the item its proxy, and answers the matrix from its inner coordinates to PostScript space.
    XoMatrix Finish();

private:
    void LinkPlateFiles() const;
    void MakeProxy() const;

    const UIDRef fItem;
    const XoRect fBox;
    const CTDXDisplayListPort fRecorder;
    EPSServer_Display_DL fServer;
};
