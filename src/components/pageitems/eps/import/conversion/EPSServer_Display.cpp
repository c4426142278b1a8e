/*
 * Turns the records that a PostScript parse delivers as callbacks into page items. `BeginRecord`
 * creates the item and what fills it, the path and image calls feed that, and `EndRecord`
 * completes the item, places it in the innermost clip and clears the state for the next record.
 * Comments reach the comment server, which calls back to open or close an embedded file with
 * plates or to hand over OPI information. While an embedded file is open, records go to its server
 * instead of becoming items.
 */
#include "components/pageitems/eps/import/conversion/EPSServer_Display.h"

#include "components/pageitems/eps/import/conversion/RecordGeometry.h"
#include "components/pageitems/eps/import/conversion/TextConversion.h"
#include "components/pageitems/eps/model/IOPIInfo.h"
#include "components/pageitems/eps/text/IEPSTextItemData.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/images/ImagesID.h"
#include "sdk/session/ISession.h"

namespace {

using Server = IvrnServer_Display;

// Relies on the order in which the kinds are declared. A known kind without a branch in
// `BeginRecord` is accepted but makes no item.
bool IsKnown(VRNRecordKind kind)
{
    return kind >= VRNRecordKind::kPath && kind <= VRNRecordKind::kOther;
}

/// While an error is set no command runs, so there is no use in parsing on.
VRNStatus StatusOfCommands()
{
    return ErrorUtils::HasError() ? kVRNCancelled : kVRNSuccess;
}

void ApplyTransform(const UIDRef& item, const XoMatrix& matrix)
{
    // An identity matrix costs no command.
    if (matrix != XoMatrix())
        CmdUtils::ProcessCommand<ITransformCmdData>(kTransformItemsCmdBoss, item, matrix);
}

/// Makes a path or a text item show its children only inside its outline.
void MakeClipping(const UIDRef& item)
{
    if (GetClass(item) == kSplineItemBoss)
        CmdUtils::ProcessCommand<IBoolData>(kSetFrameFlagCmdBoss, item, true);
    CmdUtils::ProcessCommand<IClassIDData>(kSetContentHandlerCmdBoss, item, kClipContentHandler);
}

} // namespace

// The comment server receives this object while it is still being built. The members declared
// after `fCommentServer` do not exist yet, so its constructor must not call back.
EPSServer_Display::EPSServer_Display(const UIDRef& root, const XoMatrix& toDocument, XoReal resolution,
                                     const EPSImportFlags& flags)
    : fRoot(root), fToDocument(toDocument), fResolution(resolution), fFlags(flags),
      fPainter(root.GetDataBase(), toDocument), fCommentServer(static_cast<EPSConversionClient&>(*this), flags)
{
}

// Gives success when no embedded file is open, so callers can end with it unconditionally.
template <class... Parameters, class... Arguments>
VRNStatus EPSServer_Display::Forward(VRNStatus (Server::*operation)(Parameters...), Arguments&&... arguments)
{
    return fEmbedded ? (fEmbedded->GetServer().*operation)(std::forward<Arguments>(arguments)...) : kVRNSuccess;
}

// Comments are not forwarded to an embedded file, because they are what tells this object that
// such a file begins or ends.
VRNStatus EPSServer_Display::Comment(IvrnServer_Stream* comment)
{
    fCommentServer.Parse(comment);
    return kVRNSuccess;
}

VRNStatus EPSServer_Display::Begin()
{
    return Forward(&Server::Begin);
}

VRNStatus EPSServer_Display::End()
{
    // `End` is not forwarded either: `EmbeddedDCS::Finish` ends the embedded server itself.
    fPainter.Flush();
    // When the pasted file itself has the plates, no comment ends it.
    EndEmbeddedDocument();
    return kVRNSuccess;
}

// Groups are counted during an embedded file too, since one may begin on one side of its comments and end on the other.
VRNStatus EPSServer_Display::BeginGroup()
{
    // Remembers the depth, not the clips. If 2 are open here and the group adds 2 more, `EndGroup`
    // cuts the 4 back to 2.
    fGroupStarts.push_back(fContainers.size());
    return Forward(&Server::BeginGroup);
}

VRNStatus EPSServer_Display::EndGroup()
{
    // An end without a beginning leaves the containers alone.
    if (!fGroupStarts.empty()) {
        fContainers.resize(fGroupStarts.back());
        fGroupStarts.pop_back();
    }
    return Forward(&Server::EndGroup);
}

VRNStatus EPSServer_Display::BeginNesting()
{
    return Forward(&Server::BeginNesting);
}

VRNStatus EPSServer_Display::EndNesting()
{
    return Forward(&Server::EndNesting);
}

VRNStatus EPSServer_Display::BeginRecord(const VRNDisplayRecord& record)
{
    if (fEmbedded)
        return Forward(&Server::BeginRecord, record);
    if (!IsKnown(record.Kind()))
        return kVRNBadParam;
    if (record.Kind() == VRNRecordKind::kPath)
        BeginPathRecord(record);
    else if (record.Kind() == VRNRecordKind::kText)
        BeginTextRecord(record);
    else if (record.Kind() == VRNRecordKind::kImage)
        BeginImageRecord(record);
    return StatusOfCommands();
}

VRNStatus EPSServer_Display::EndRecord(const VRNDisplayRecord& record)
{
    if (fEmbedded)
        return Forward(&Server::EndRecord, record);
    if (!IsKnown(record.Kind()))
        return kVRNBadParam;
    // Either the kind makes no item or its creation failed; the status tells the parser whether to
    // stop.
    if (!fItem)
        return StatusOfCommands();

    // What is filling the item tells its kind, and neither helper means text. This is why both are
    // reset below.
    if (fPath)
        fPath->Finish(record.IsClip());
    else if (fImage)
        EndImageRecord(record);
    else
        EndTextRecord(record);
    // Must come before the item joins `fContainers`, or a clip would become its own parent. For an
    // image, `fItem` may by now be the frame around it.
    AddToParent(fItem);
    if (record.IsClip()) {
        MakeClipping(fItem);
        fContainers.push_back(fItem);
    }

    fItem = {};
    fPath.reset();
    fImage.reset();
    return StatusOfCommands();
}

VRNStatus EPSServer_Display::MoveTo(VRNPoint point)
{
    // Empty outside path records. The embedded server gets the point unconverted, in PostScript
    // space.
    if (fPath)
        fPath->MoveTo(ToDocument(point));
    return Forward(&Server::MoveTo, point);
}

VRNStatus EPSServer_Display::LineTo(VRNPoint point)
{
    if (fPath)
        fPath->LineTo(ToDocument(point));
    return Forward(&Server::LineTo, point);
}

VRNStatus EPSServer_Display::CurveTo(VRNPoint control1, VRNPoint control2, VRNPoint end)
{
    if (fPath)
        fPath->CurveTo(ToDocument(control1), ToDocument(control2), ToDocument(end));
    return Forward(&Server::CurveTo, control1, control2, end);
}

VRNStatus EPSServer_Display::ClosePath(VRNPoint start)
{
    if (fPath)
        fPath->ClosePath();
    return Forward(&Server::ClosePath, start);
}

VRNStatus EPSServer_Display::ImageData(uint32_t count, const uint8_t* bytes)
{
    if (fImage)
        fImage->Append(bytes, count);
    return Forward(&Server::ImageData, count, bytes);
}

void EPSServer_Display::BeginPathRecord(const VRNDisplayRecord& record)
{
    // A path that comes in a space of its own, as that of a stroke under a stretch does, keeps its segments there and
    // is drawn through the item's matrix, so that the pen is stretched with it. Its outline as a fill would draw the
    // same, but would no longer be a stroke that one can give another weight, dashes or colour.
    const XoMatrix toRecordSpace = FromVRN(record.matrix);
    // Expresses the record's matrix in document coordinates, since the segments arrive there
    // already converted. If `fToDocument` moves x by 100 and the record doubles x, then 110 goes
    // back to 10, on to 20 and ends at 120.
    const XoMatrix itemMatrix =
        toRecordSpace == XoMatrix() ? XoMatrix() : fToDocument.Inverse() * toRecordSpace * fToDocument;
    fItem = NewItem(kSplineItemBoss, BoundsInDocument(record), itemMatrix);
    if (!fItem)
        return;
    fPath.emplace(fItem);
    fPainter.ApplyPaintAndStroke(fItem, record);
}

void EPSServer_Display::BeginTextRecord(const VRNDisplayRecord& record)
{
    fItem = NewItem(kEPSTextItemBoss, BoundsInDocument(record), TextItemMatrix(record, fToDocument));
    if (!fItem)
        return;
    fPainter.ApplyPaintAndStroke(fItem, record);
    InterfacePtr<IEPSAttributes>(fItem)->SetBounds(InterfacePtr<IGeometry>(fItem)->GetBoundingBox());
}

void EPSServer_Display::EndTextRecord(const VRNDisplayRecord& record)
{
    // Reads back the paint and stroke that `BeginTextRecord` applied, so the item must have them
    // by now.
    const GraphicStyle style = UtilsBoss::QueryUtils<IGraphicAttributeUtils>()->GetStyle(fItem);
    InterfacePtr<IEPSTextItemData>(fItem)->SetData(MakeTextRecord(record, fToDocument, style));
}

void EPSServer_Display::BeginImageRecord(const VRNDisplayRecord& record)
{
    const VRNImage& image = record.image;
    // The item is measured in pixels. With an image matrix that scales by 200 and 100, the corner
    // (200, 100) becomes (1, 1), and the record's matrix and `fToDocument` take it to its place on
    // the page.
    fItem = NewItem(kImageItemBoss, {0, 0, XoReal(image.width), XoReal(image.height)},
                    FromVRN(image.matrix).Inverse() * FromVRN(record.matrix) * fToDocument);
    if (!fItem)
        return;
    TakePendingOPIInfo(fItem);
    fImage.emplace(fRoot.GetDataBase(), image);
}

void EPSServer_Display::EndImageRecord(const VRNDisplayRecord& record)
{
    fImage->Finish(fItem);
    if (record.IsMask())
        fPainter.PaintMask(fItem, record);
    // Inside a clip the container already serves as the frame.
    if (fContainers.empty())
        WrapImageInFrame(record);
}

void EPSServer_Display::WrapImageInFrame(const VRNDisplayRecord& record)
{
    // From here on `fItem` is the frame, so `EndRecord` places the frame and the image goes along
    // as its child.
    const UIDRef image = std::exchange(fItem, NewItem(kSplineItemBoss, BoundsInDocument(record), {}));
    MakeClipping(fItem);
    UtilsBoss::QueryUtils<IHierarchyUtils>()->AddToHierarchy(image, fItem.GetUID());
}

void EPSServer_Display::TakePendingOPIInfo(const UIDRef& item)
{
    // Clearing the pointer makes sure that one item at most takes the information. The object is
    // reset and not deleted, as it belongs to the comment server.
    if (IOPIInfo* info = std::exchange(fPendingOPIInfo, nullptr)) {
        InterfacePtr<IOPIInfo>(item)->CopyFrom(info);
        info->Reset();
    }
}

/// An OPI image that brought no stand-in becomes an image item without pixels.
void EPSServer_Display::PlaceOPIImage()
{
    // An image record takes the information as it begins, so nothing is left to place after one
    // has.
    if (!fPendingOPIInfo)
        return;
    if (const UIDRef item = NewItem(kImageItemBoss, fPendingOPIInfo->GetCropRect(), fToDocument)) {
        TakePendingOPIInfo(item);
        AddToParent(item);
    }
}

void EPSServer_Display::BeginEmbeddedDCS(const XoRect& boundingBox, IDCSInfo* plates)
{
    // Embedded files do not nest: one that is still open is completed first.
    EndEmbeddedDocument();
    if (const UIDRef item = NewItem(kEmbeddedEPSItemBoss, boundingBox, {}))
        fEmbedded.emplace(item, boundingBox, plates, fResolution, fFlags);
}

void EPSServer_Display::EndEmbeddedDocument()
{
    if (!fEmbedded)
        return;
    // The item was made with the bounds of the file's own box, so the matrix from `Finish` applies
    // first and `fToDocument` after it. `Finish` also completes the recording, which has to happen
    // before the reset.
    ApplyTransform(fEmbedded->GetItem(), fEmbedded->Finish() * fToDocument);
    AddToParent(fEmbedded->GetItem());
    fEmbedded.reset();
}

UIDRef EPSServer_Display::NewItem(ClassID boss, const XoRect& bounds, const XoMatrix& matrix) const
{
    const UIDRef item = CreatePageItem({fRoot.GetDataBase(), boss, bounds});
    ApplyTransform(item, matrix);
    return item;
}

void EPSServer_Display::AddToParent(const UIDRef& item) const
{
    const UIDRef parent = fContainers.empty() ? fRoot : fContainers.back();
    // Items are laid out in the root's coordinates. If the parent's matrix doubles x, this one
    // halves it, and the item stays where it was. Directly under the root the two matrices cancel
    // out.
    ApplyTransform(item, InnerToPasteboardMatrix(fRoot) * InnerToPasteboardMatrix(parent).Inverse());
    UtilsBoss::QueryUtils<IHierarchyUtils>()->AddToHierarchy(item, parent.GetUID());
}

XoPoint EPSServer_Display::ToDocument(VRNPoint point) const
{
    return fToDocument.Transform(FromVRN(point));
}

XoRect EPSServer_Display::BoundsInDocument(const VRNDisplayRecord& record) const
{
    return fToDocument.Transform(FromVRN(record.bounds));
}
