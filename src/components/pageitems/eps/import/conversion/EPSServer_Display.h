#pragma once

#include "components/pageitems/eps/import/conversion/EmbeddedDCS.h"
#include "components/pageitems/eps/import/conversion/ImageWriter.h"
#include "components/pageitems/eps/import/conversion/ItemPainter.h"
#include "components/pageitems/eps/import/conversion/PathBuilder.h"

/// Makes a page item of each record of one parse. A clip becomes a container for the rest of its group.
class EPSServer_Display final : public qdf_BaseClass<IvrnServer_Display>, private EPSConversionClient {
public:
    /// The items go under `root`; `toDocument` maps PostScript space to its coordinates.
    EPSServer_Display(const UIDRef& root, const XoMatrix& toDocument, XoReal resolution, const EPSImportFlags& flags);

    VRNStatus Comment(IvrnServer_Stream* comment) override;
    VRNStatus Begin() override;
    VRNStatus End() override;
    VRNStatus BeginGroup() override;
    VRNStatus EndGroup() override;
    VRNStatus BeginNesting() override;
    VRNStatus EndNesting() override;
    VRNStatus BeginRecord(const VRNDisplayRecord& record) override;
    VRNStatus EndRecord(const VRNDisplayRecord& record) override;
    VRNStatus MoveTo(VRNPoint point) override;
    VRNStatus LineTo(VRNPoint point) override;
    VRNStatus CurveTo(VRNPoint control1, VRNPoint control2, VRNPoint end) override;
    VRNStatus ClosePath(VRNPoint start) override;
    VRNStatus ImageData(uint32_t count, const uint8_t* bytes) override;

private:
    void EndEmbeddedDocument() override;
    void BeginEmbeddedDCS(const XoRect& boundingBox, IDCSInfo* plates) override;
    void PlaceOPIImage() override;
    void SetPendingOPIInfo(IOPIInfo* info) override { fPendingOPIInfo = info; }

    /// Hands a call on while an embedded file is being recorded.
    template <class... Parameters, class... Arguments>
    VRNStatus Forward(VRNStatus (IvrnServer_Display::*operation)(Parameters...), Arguments&&... arguments);

    void BeginPathRecord(const VRNDisplayRecord& record);
    void BeginTextRecord(const VRNDisplayRecord& record);
    void BeginImageRecord(const VRNDisplayRecord& record);
    void EndTextRecord(const VRNDisplayRecord& record);
    void EndImageRecord(const VRNDisplayRecord& record);
    void WrapImageInFrame(const VRNDisplayRecord& record);
    void TakePendingOPIInfo(const UIDRef& item);

    /// An item that is in nothing; without a UID after a failure.
    UIDRef NewItem(ClassID boss, const XoRect& bounds, const XoMatrix& matrix) const;
    /// Puts an item into the innermost container, or under the root, without moving it.
    void AddToParent(const UIDRef& item) const;
    XoPoint ToDocument(VRNPoint point) const;
    XoRect BoundsInDocument(const VRNDisplayRecord& record) const;

    const UIDRef fRoot;
    const XoMatrix fToDocument;
    const XoReal fResolution;
    const EPSImportFlags fFlags;
    ItemPainter fPainter;
    EPSCommentServer fCommentServer;
    /// Belongs to the comment server.
    IOPIInfo* fPendingOPIInfo = nullptr;

    /// The open clips, the innermost last, and how many were open as each open group began.
    std::vector<UIDRef> fContainers;
    std::vector<size_t> fGroupStarts;

    /// The item of the open record, and what is filling it.
    UIDRef fItem;
    std::optional<PathBuilder> fPath;
    std::optional<ImageWriter> fImage;
    std::optional<EmbeddedDCS> fEmbedded;
};
