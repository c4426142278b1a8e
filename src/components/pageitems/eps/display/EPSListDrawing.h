#pragma once

#include "components/pageitems/eps/display/DisplayListRecording.h"
#include "components/pageitems/eps/display/EPSShape.h"
#include "components/pageitems/eps/model/IEPSAttributes.h"

/// Whether the port takes an item as one graphic that does not overprint, in place of its marks one by one.
bool TakesWholeGraphics(const GraphicsData* data);

/// One drawing of an EPS item at full resolution: its display list is recorded, unless the cached one will do, and
/// then played.
class EPSListDrawing {
public:
    /// An image, which the caller keeps alive, is recorded in place of the PostScript.
    EPSListDrawing(EPSShape& shape, GraphicsData* data, int32_t flags, const EditorImage& image);

    void Draw();

private:
    bool IsForPlates() const;
    bool FindList();
    bool IsListCurrent() const;
    bool Build();
    void StoreFontSet();
    ParseOutcome Record(IXoStream* stream, const CTDXPort& recorder);
    void Play(bool announce);
    bool DrawAsWholeGraphic();

    EPSShape& fShape;
    GraphicsData* fData;
    int32_t fFlags;
    const EditorImage& fImage;
    IGraphicsPort* fPort;
    UIDRef fItem;
    InterfacePtr<IEPSDisplayInfo> fCache;
    InterfacePtr<IEPSAttributes> fAttributes;
    CTDXPort fTarget;
};
