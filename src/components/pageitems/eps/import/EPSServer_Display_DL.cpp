/*
 * Receives the display calls of a parse and passes them to a port server that draws into the
 * engine port. Path, group and nesting calls go straight through, while image records are also
 * noted and announced to the client. An image's samples come after its record, so `BeginRecord`
 * keeps the layout, color space and matrix that `ImageStream` later draws with. Comments feed a
 * scanner that can leave OPI information pending for the end of an image. The host is polled for a
 * cancel along the way, and a global error ends the parse as cancelled.
 */
#include "components/pageitems/eps/import/EPSServer_Display_DL.h"

#include "components/pageitems/eps/model/IOPIInfo.h"
#include "enginebinding/Platform.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/drawing/EngineGeometry.h"
#include "sdk/drawing/IGraphicsPort.h"
#include "sdk/postscript/EngineConversion.h"
#include "sdk/postscript/IEventPump.h"
#include "sdk/postscript/VRN.h"
#include "sdk/session/ISession.h"

namespace {

using Server = IvrnServer_Display;

// 30 sixtieths are half a second. The comparison lets exactly 30 pass without a poll, so the host
// is asked from the 31st on.
constexpr int32_t kSixtiethsBetweenPolls = 30;

CTDXColorSpace ColorSpaceOf(const VRNDisplayRecord& image)
{
    // A mask is given a gray space without looking at the record's color. For other images, a
    // missing or unusable color gives an empty space, and `DrawImage` then leaves the image out.
    if (image.IsMask())
        return CTDXColorSpace::NewBaseColorSpace(TDXColorFamily::kGray);
    NEXContainerHandle space = nullptr;
    if (!image.image.color || VRNGetEngineObject(*image.image.color, space) != kVRNSuccess)
        return {};
    return CTDXColorSpace(space);
}

} // namespace

EPSServer_Display_DL::EPSServer_Display_DL(CTDXPort port, IGraphicsPort* client, bool offersDisplay2)
    : fPort(std::move(port)), fClient(client), fOffersDisplay2(offersDisplay2)
{
}

EPSServer_Display_DL::~EPSServer_Display_DL()
{
    // An info that no image has claimed is reset here, beyond the mere release of the pointer.
    EPSServer_Display_DL::DropPendingOPIInfo();
}

VRNStatus EPSServer_Display_DL::AttachCommentServer(IEPSTagTable* tagTable, const EPSImportFlags& flags)
{
    fPortServer = VRNNewPortServer(fPort.Get());
    if (!fPortServer)
        return kVRNCannotParse;
    // The tag table takes precedence when there is also a client. With neither, comments are not
    // scanned and only go on to the port server.
    if (tagTable)
        fCommentServer.emplace(tagTable, flags);
    else if (fClient)
        fCommentServer.emplace(static_cast<EPSDisplayListClient&>(*this), flags);
    else
        fCommentServer.reset();
    return kVRNSuccess;
}

template <class... Parameters, class... Arguments>
VRNStatus EPSServer_Display_DL::Forward(VRNStatus (Server::*operation)(Parameters...), Arguments&&... arguments)
{
    // Without a port server a call counts as a success, so the parse runs on and draws nothing.
    return fPortServer ? (*fPortServer.*operation)(std::forward<Arguments>(arguments)...) : kVRNSuccess;
}

VRNStatus EPSServer_Display_DL::QueryInterface(VRNInterfaceID id, void** result)
{
    // A null `result` or a withheld interface goes to the base class, so what is refused is
    // answered there and not here.
    if (!result || id != kID || !fOffersDisplay2)
        return qdf_BaseClass::QueryInterface(id, result);
    // The caller receives a reference of its own, which must be counted before the pointer is
    // handed out.
    AddRef();
    *result = static_cast<IvrnServer_Display2*>(this);
    return kVRNSuccess;
}

VRNStatus EPSServer_Display_DL::Comment(IvrnServer_Stream* comment)
{
    // The scan refuses a file that begins with a bare "%!". Its comments do not count, but it still draws.
    if (fCommentServer)
        fCommentServer->Parse(comment);
    return fPortServer ? fPortServer->Comment(comment) : kVRNSuccess;
}

VRNStatus EPSServer_Display_DL::Begin()
{
    return Forward(&Server::Begin);
}

VRNStatus EPSServer_Display_DL::End()
{
    return Forward(&Server::End);
}

VRNStatus EPSServer_Display_DL::BeginGroup()
{
    return Forward(&Server::BeginGroup);
}

VRNStatus EPSServer_Display_DL::EndGroup()
{
    return Forward(&Server::EndGroup);
}

VRNStatus EPSServer_Display_DL::BeginNesting()
{
    // Counted even without a port server, so that the depth stays in step with the parse;
    // `ImageStream` chooses its path by it.
    ++fNestingDepth;
    return Forward(&Server::BeginNesting);
}

VRNStatus EPSServer_Display_DL::EndNesting()
{
    --fNestingDepth;
    return Forward(&Server::EndNesting);
}

VRNStatus EPSServer_Display_DL::BeginRecord(const VRNDisplayRecord& record)
{
    // Cleared before the port server is looked at, so `IsEmpty` also tells whether a parse has
    // content when nothing is being drawn.
    fEmpty = false;
    if (!fPortServer)
        return kVRNSuccess;
    if (ErrorUtils::HasError())
        return kVRNCancelled;
    // The host gets its turn; a cancel that it finds comes back as the global error or through the idle server.
    PollForCancel();
    const VRNStatus status = fPortServer->BeginRecord(record);
    // The client hears of an image only once the port server has accepted its record. `NoteImage`
    // must run now, because the samples arrive later without a description of the image.
    if (status == kVRNSuccess && record.Kind() == VRNRecordKind::kImage) {
        if (fClient)
            fClient->BeginImage({ImageNotice::kWholeImage});
        NoteImage(record);
    }
    return status;
}

VRNStatus EPSServer_Display_DL::EndRecord(const VRNDisplayRecord& record)
{
    if (!fPortServer)
        return kVRNSuccess;
    // The client's image is closed before the port server's record, the reverse of the order in
    // `BeginRecord`. The OPI information goes along here and may be null.
    if (fClient && record.Kind() == VRNRecordKind::kImage)
        fClient->EndImage({ImageNotice::kWholeImage, fPendingOPIInfo.get()});
    const VRNStatus status = fPortServer->EndRecord(record);
    // The port server still closes its record when an error is set; only the answer changes, and
    // it stops the parse.
    return ErrorUtils::HasError() ? kVRNCancelled : status;
}

VRNStatus EPSServer_Display_DL::MoveTo(VRNPoint point)
{
    return Forward(&Server::MoveTo, point);
}

VRNStatus EPSServer_Display_DL::LineTo(VRNPoint point)
{
    return Forward(&Server::LineTo, point);
}

VRNStatus EPSServer_Display_DL::CurveTo(VRNPoint control1, VRNPoint control2, VRNPoint end)
{
    return Forward(&Server::CurveTo, control1, control2, end);
}

VRNStatus EPSServer_Display_DL::ClosePath(VRNPoint start)
{
    return Forward(&Server::ClosePath, start);
}

VRNStatus EPSServer_Display_DL::ImageData(uint32_t count, const uint8_t* bytes)
{
    // One image can send its data in many calls, so the poll here lets the user cancel in the
    // middle of it.
    return PollForCancel() ? kVRNCancelled : Forward(&Server::ImageData, count, bytes);
}

VRNStatus EPSServer_Display_DL::ImageStream(IvrnServer_Stream* samples)
{
    // An error is not reported from here. `EndRecord` finds it and answers `kVRNCancelled`.
    if (!fPortServer || !samples || ErrorUtils::HasError())
        return kVRNSuccess;
    if (fClient)
        fClient->BeginImage({ImageNotice::kImageData});
    VRNStatus status = kVRNSuccess;
    // At depth 0 the image is drawn here from the noted record. Inside a nesting the samples go to
    // the port server, provided it has the second display interface. Both paths run between the
    // client's begin and end notices.
    if (fNestingDepth == 0) {
        DropPendingOPIInfo();
        DrawImage(*samples);
    } else if (const auto portServer = VRNPtr<IvrnServer_Display2>::Query(*fPortServer)) {
        status = portServer->ImageStream(samples);
    }
    if (fClient)
        fClient->EndImage({ImageNotice::kImageData});
    return status;
}

void EPSServer_Display_DL::DropPendingOPIInfo()
{
    // The member is emptied before `Reset` runs, so a second call finds nothing and does no harm.
    if (const auto info = std::exchange(fPendingOPIInfo, nullptr))
        info->Reset();
}

void EPSServer_Display_DL::SetPendingOPIInfo(IOPIInfo* info)
{
    fPendingOPIInfo = InterfacePtr<IOPIInfo>::Share(info);
}

bool EPSServer_Display_DL::PollForCancel()
{
    if (Platform::GetSixtieths() - fLastPoll <= kSixtiethsBetweenPolls)
        return false;
    const auto pump = QuerySession<IEventPump>();
    const bool cancelled = pump && pump->PollForCancel();
    // The clock is read again because the pump may have taken long. The pause counts from the end
    // of the poll, so a slow host is not asked again at once.
    fLastPoll = Platform::GetSixtieths();
    return cancelled;
}

void EPSServer_Display_DL::NoteImage(const VRNDisplayRecord& record)
{
    const VRNImage& image = record.image;
    // Bits are counted per pixel and not per component: 8 bits with 4 components make 32, and a
    // mask of 1 bit with 1 component makes 1. The record's matrix is inverted so that it leads
    // from the samples to PostScript space; one without an inverse leaves `matrix` empty.
    fImage = {.layout = {.width = static_cast<int32_t>(image.width),
                         .height = static_cast<int32_t>(image.height),
                         .rowBytes = image.rowBytes,
                         .bitsPerPixel = static_cast<int32_t>(image.bitsPerComponent * image.components)},
              .decode = {image.decode.begin(), image.decode.end()},
              .flags = (record.IsMask() ? kTDXImageIsMask : 0) | (image.interpolate ? kTDXImageInterpolates : 0),
              .space = ColorSpaceOf(record),
              .matrix = ToEngine(image.matrix).Inverse()};
}

void EPSServer_Display_DL::DrawImage(IvrnServer_Stream& samples)
{
    const auto utils = UtilsBoss::QueryUtils<IVirtualImageUtils>();
    // An image that lacks a color space or an invertible matrix is left out without an error, and
    // the parse goes on.
    if (!utils || !fImage.space || !fImage.matrix)
        return;
    // The pixels come from `samples`, which belongs to the caller, so the image is drawn within
    // this call and not kept in a member. `kAdopt` takes over the reference that `NewImage`
    // returns.
    const CTDXImage image(utils->NewImage(std::make_unique<VRNStreamImageSource>(samples, fImage.layout),
                                          {.colorSpace = fImage.space.Get(),
                                           .bounds = {0, 0, fImage.layout.width, fImage.layout.height},
                                           .bitsPerPixel = fImage.layout.bitsPerPixel,
                                           .decode = fImage.decode}),
                          kAdopt);
    // Only one of the two draws. The client gets the matrix converted from the engine's form,
    // while the engine port takes it as it is.
    if (image && fClient)
        fClient->Image(image.Get(), FromEngine(*fImage.matrix), fImage.flags);
    else if (image)
        fPort.Image(image, *fImage.matrix, fImage.flags);
}
