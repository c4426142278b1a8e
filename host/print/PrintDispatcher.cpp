/*
 * Answers print requests by writing placed files, their fonts and their plate comments into the
 * attached job. An item is remembered when it begins, but its wrapper opens only with the first
 * data outside a font or with the first plate, and closes when the item ends. While a font is
 * open, its state decides whether data pass into the job or are dropped.
 */
#include "host/print/PrintDispatcher.h"

#include "host/core/BossTable.h"
#include "host/core/DataImplementations.h"
#include "host/graphics/binder/PSResInfo.h"
#include "host/graphics/drawing/GraphicsPort.h"
#include "sdk/drawing/DrawingID.h"
#include "sdk/print/PrintSettings.h"

namespace {

using PrintData = TransientData<IPrintData>;

HOST_IMPLEMENTATION(PrintData);
HOST_IMPLEMENTATION(PrintDispatcher);

// PrintJob casts the IPrintOutput of this boss to PrintDispatcher, so the entry must keep naming
// that class.
const BossTable kBosses{Boss(kPrintPortBoss, kGraphicsPortBoss,
                             {{IID_IPRINTDATA, Host("PrintData")}, {IID_IPRINTOUTPUT, Host("PrintDispatcher")}})};

const char* KindOfColor(const Plate& plate)
{
    return plate.processIndex ? "ProcessColor" : "CustomColor";
}

/// A path as it stands, unless that would end the comment's line.
std::string PathForComment(const std::string& path)
{
    return path.find_first_of("\r\n\f") == path.npos ? path : PSString(path);
}

/// The mark goes by the file's name, since the file may itself be a job, with end marks of its own.
std::string EndMarkOf(const TDXOPIRecord& item)
{
    // OpenWrapper passes the mark to PWrunEPS and EndItem writes it, so both must derive it from
    // the same item.
    return fmt::format("% End of file {:x}.", std::hash<std::string>()(item.fileName));
}

} // namespace

int32_t PrintDispatcher::Dispatch(const PrintRequest& request)
{
    // Until Attach has been called there is no job to write to.
    if (!fJob)
        return kFailed;
    switch (request.selector) {
    case PrintSelector::kBeginItem:
        BeginItem(request);
        break;
    case PrintSelector::kEndItem:
        EndItem(request);
        break;
    case PrintSelector::kWriteData:
    case PrintSelector::kCopyData:
        WriteData(request);
        break;
    case PrintSelector::kBeginPlate:
        BeginPlate();
        break;
    case PrintSelector::kEndPlate:
        EndPlate();
        break;
    case PrintSelector::kBeginFont:
        BeginFont(request.bytes);
        break;
    case PrintSelector::kEndFont:
        EndFont();
        break;
    }
    return fJob->out.HasFailed() ? kFailed : 0;
}

void PrintDispatcher::BeginItem(const PrintRequest& request)
{
    // A request without an OPI object still begins an item, with a default record, so that its
    // data get a wrapper.
    const auto* opi = FromHandle<OPIObject>(request.opi);
    fItem = opi ? opi->record : TDXOPIRecord();
    // The edges come in any order.
    fItem->bounds = TDXMatrix().Apply(fItem->bounds);
    fMatrix = AttachedPort(this).Matrix();
    if (fItem->omit)
        WriteReference();
}

void PrintDispatcher::WriteReference() const
{
    PostScriptWriter& out = fJob->out;
    const TDXRect& box = fItem->bounds;
    // Sizes round up so that the whole box is covered: 99.2 by 40 becomes 100 by 40.
    const std::string size = PSNumbers({std::ceil(box.Width()), std::ceil(box.Height())});
    std::vector<float> corners;
    for (const TDXPoint corner :
         {TDXPoint{box.left, box.top}, {box.left, box.bottom}, {box.right, box.bottom}, {box.right, box.top}})
        corners.insert(corners.end(), {fMatrix.Apply(corner).x, fMatrix.Apply(corner).y});
    out.Line("%QDZImageFileName: {}", PathForComment(fItem->fileName));
    out.Line("%QDZImageDimensions: {}", size);
    out.Line("%QDZImageCropRect: 0 0 {}", size);
    out.Line("%QDZImagePosition: {}", PSNumbers(corners));
    out.Line("%%BeginObject: image\n%%EndObject");
}

void PrintDispatcher::OpenWrapper()
{
    // The item is tested first, so that outside an item the flag stays false and EndItem finds no
    // wrapper to close.
    if (!fItem || std::exchange(fIsWrapperOpen, true))
        return;
    PostScriptWriter& out = fJob->out;
    const TDXRect& box = fItem->bounds;
    out.Line("{} {} {} PWrunEPS", PSMatrix(fMatrix), PSNumbers({box.left, box.top, box.Width(), box.Height()}),
             PSString(EndMarkOf(*fItem)));
    out.Line("%%BeginDocument: {}", DSCText(PWFile(fItem->fileName).GetFileName().GetPlatformString()));
}

void PrintDispatcher::WriteData(const PrintRequest& request)
{
    if (fFontState == FontState::kNone)
        OpenWrapper();
    if (fFontState == FontState::kRepeated)
        return;
    if (request.selector == PrintSelector::kWriteData)
        fJob->out.Write(request.bytes);
    else if (request.source)
        fJob->out.Copy(*request.source, request.offset, request.length);
}

void PrintDispatcher::EndItem(const PrintRequest& request)
{
    // An item that got no data has no wrapper to close. The mark is read from `fItem`, so the item
    // may be reset only after this.
    if (std::exchange(fIsWrapperOpen, false))
        fJob->out.Line("%%EndDocument\n{}", EndMarkOf(*fItem));
    if (const auto* server = FromHandle<PSResInfo>(request.resourceInfo))
        fJob->resources.AddAnswersOf(*server);
    fItem.reset();
}

void PrintDispatcher::BeginPlate()
{
    if (!fJob->plate)
        return;
    // A plate may begin before any data have come, and its comments belong inside the wrapper.
    OpenWrapper();
    fJob->out.Line("%%Begin{}: {}", KindOfColor(*fJob->plate), DSCText(fJob->plate->colorant));
    if (fIsWrapperOpen)
        fJob->out.Line("PagewellJob /PWpreseparated get exec");
}

void PrintDispatcher::EndPlate()
{
    if (!fJob->plate)
        return;
    if (fIsWrapperOpen)
        fJob->out.Line("PagewellJob /PWseparate get exec");
    fJob->out.Line("%%End{}", KindOfColor(*fJob->plate));
}

void PrintDispatcher::BeginFont(std::string_view name)
{
    // A name that the job already holds makes the font kRepeated, and WriteData drops its bytes
    // until EndFont.
    fFontState = fJob->resources.AddDownloadedFont(std::string(name)) ? FontState::kWriting : FontState::kRepeated;
    if (fFontState == FontState::kWriting)
        fJob->out.Line("%%BeginResource: font {}", DSCText(name));
}

void PrintDispatcher::EndFont()
{
    // A repeated font wrote no opening comment, so it gets no closing one.
    if (std::exchange(fFontState, FontState::kNone) == FontState::kWriting)
        fJob->out.Line("%%EndResource");
}
