// This engine does not flatten transparency, so it offers no interface of flattening ports.
#include "host/graphics/DisplayListPort.h"
#include "host/graphics/MultiplexPort.h"
#include "host/graphics/RasterPort.h"
#include "host/graphics/binder/EngineDictionary.h"
#include "host/graphics/binder/EngineList.h"
#include "host/graphics/binder/EngineProgress.h"
#include "host/graphics/binder/EngineStream.h"
#include "host/graphics/binder/GraphicGroup.h"
#include "host/graphics/binder/Serve.h"
#include "sdk/engine/TDXPortProcs.h"

namespace {

// Fills the rows that build a path, paint it, clip to it or show an image. Each passes its
// arguments straight to the port, and what the port throws becomes the row's error.
void ServeDrawing(TDXPortMethods& methods)
{
    Serve(methods.NewPath, [](Port& port) { port.NewPath(); });
    Serve(methods.MoveTo, [](Port& port, float x, float y) { port.MoveTo(x, y); });
    Serve(methods.LineTo, [](Port& port, float x, float y) { port.LineTo(x, y); });
    Serve(methods.CurveTo, [](Port& port, float x1, float y1, float x2, float y2, float x3, float y3) {
        port.CurveTo(x1, y1, x2, y2, x3, y3);
    });
    Serve(methods.ClosePath, [](Port& port) { port.ClosePath(); });
    Serve(methods.EOClip, [](Port& port) { port.Clip(TDXFillRule::kEvenOdd); });
    Serve(methods.Fill, [](Port& port) { port.Fill(); });
    Serve(methods.Image, [](Port& port, Image& image, const TDXMatrix& matrix, uint32_t flags) {
        port.ShowImage(&image, matrix, flags);
    });
}

void ServeState(TDXPortMethods& methods)
{
    Serve(methods.GSave, [](Port& port) { port.GSave(); });
    Serve(methods.GRestore, [](Port& port) { port.GRestore(); });
    Serve(methods.Concat, [](Port& port, const TDXMatrix& matrix) { port.Concat(matrix); });
    Serve(methods.Scale, [](Port& port, float x, float y) { port.Scale(x, y); });
    Serve(methods.Translate, [](Port& port, float x, float y) { port.Translate(x, y); });
    // The paint must be there: the null that `NewConstantServer` answers without a colour space
    // raises an error here.
    Serve(methods.SetColorServer, [](Port& port, Paint& paint) { port.SetPaint(&paint); });
    Serve(methods.PortOptions,
          [](Port& port, TDXOptionsAction action, uint32_t options) { return port.PortOptions(action, options); });
    Serve(methods.GetColorConvertOptions, [](Port& port) { return port.ForClients().colorConvertOptions; });
    // Taken by pointer, so that a null handle clears the options.
    Serve(methods.SetColorConvertOptions,
          [](Port& port, EngineDictionary* options) { port.ForClients().colorConvertOptions = options; });
    // Tells how the last `Play` into this port ended, not whether some other drawing call failed.
    Serve(methods.HasError, [](Port& port) { return port.ForClients().lastPlayFailed; });
}

void ExportPorts(Binder& binder)
{
    TDXPortMethods methods;
    ServeDrawing(methods);
    ServeState(methods);
    binder.ExportMethods(kTDXPortClass, methods);

    TDXGStatePortMethods state;
    Serve(state.SetMatrix, [](Port& port, const TDXMatrix& matrix) { port.SetMatrix(matrix); });
    // Goes out under the same class as the table above, so a port answers to both sets of methods.
    binder.ExportMethods(kTDXPortClass, state);

    TDXMultiPlexPortProcs multiplex;
    // Starts without any target; ports are added one by one with `AppendPort`.
    Serve(multiplex.NullPort, [] { return MakeRef<MultiplexPort>(); });
    Serve(multiplex.AppendPort, [](MultiplexPort& port, Port& target) { port.AppendPort(&target); });
    binder.Export(multiplex);
}

void ExportRasterPorts(Binder& binder)
{
    TDXRasterPortProcs procs;
    Serve(procs.NewImagePort, [](Image& image) { return MakeRef<RasterPort>(&image); });
    Serve(procs.GetImage, [](RasterPort& port) {
        // The port may still hold back drawing, which must reach the image before the caller looks
        // at it.
        port.Flush();
        return port.GetImage();
    });
    Serve(procs.Erase, [](RasterPort& port) { port.Erase(); });
    Serve(procs.SetDstProfile, [](RasterPort& port, ColorProfile* profile) {
        // A null profile is accepted and leaves the present one in place.
        if (profile)
            port.SetDestinationProfile(profile);
    });
    binder.Export(procs);
}

/// The list refers to its images and fonts in memory, whatever the options; the stream only lives as long as the port.
/// Each step still takes room in the stream, so that a store that fills up shows in its state, as with a list that is
/// spilled to it; the recording itself goes on.
class StreamedListPort final : public DisplayListPort {
public:
    explicit StreamedListPort(Ref<PositionableStream> stream) : fStream(std::move(stream)) {}

private:
    // Starts at 1, so that no record consists of zeros alone.
    enum class StepKind : uint8_t { kShape = 1, kImage, kClip, kEndClip, kGroup, kEndGroup };

    // Writes one record of fixed size for a step. A `CNEXError` from the stream ends here and is
    // only remembered, so the override that called goes on to record the step; other exceptions
    // pass through.
    void Spill(StepKind kind)
    {
        // After the first failure the stream is left alone, even if it could take bytes again.
        if (fStreamFailed)
            return;
        // The kind comes first and the other seven bytes are zero: an image gives 2 and then seven
        // zeros.
        const uint8_t record[8] = {static_cast<uint8_t>(kind)};
        try {
            fStream->Write(record);
        } catch (const CNEXError&) {
            fStreamFailed = true;
        }
    }

    // This and the overrides below spill first and then call the base class, which does the
    // recording. Without the base call the step would be missing from the list.
    void PaintShape(const Shape& shape, const Brush& brush) override
    {
        Spill(StepKind::kShape);
        DisplayListPort::PaintShape(shape, brush);
    }
    void PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing) override
    {
        Spill(StepKind::kImage);
        DisplayListPort::PaintImage(image, matrix, compositing);
    }
    void PushClip(const Shape& shape) override
    {
        Spill(StepKind::kClip);
        DisplayListPort::PushClip(shape);
    }
    void PopClip() override
    {
        Spill(StepKind::kEndClip);
        DisplayListPort::PopClip();
    }
    void PushGroup(const Group& group) override
    {
        Spill(StepKind::kGroup);
        DisplayListPort::PushGroup(group);
    }
    void PopGroup() override
    {
        Spill(StepKind::kEndGroup);
        DisplayListPort::PopGroup();
    }

    // Keeps the plug-in's stream alive until the port goes.
    const Ref<PositionableStream> fStream;
    // Never reset, so it holds for the rest of the port's life.
    bool fStreamFailed = false;
};

// Plays a list and leaves the outcome in the target port, where `HasError` finds it. A later play
// that succeeds clears an earlier failure.
void Play(const DisplayList& list, Port& target, EngineProgress* progress)
{
    // Set first, because playing may throw.
    target.ForClients().lastPlayFailed = true;
    // Without a progress object the callback answers false at each step. A list that returns false
    // counts as failed; when it throws, the true from above stays.
    target.ForClients().lastPlayFailed =
        !list.Play(target, [&](float done) { return progress && progress->Update(done); });
}

void ExportDisplayLists(Binder& binder)
{
    TDXDisplayListPortProcs ports;
    Serve(ports.NewPort,
          [](PositionableStream& stream, TDXRecordingOptions) { return MakeRef<StreamedListPort>(&stream); });
    // Takes any object by pointer: a `DisplayListPort` parameter would raise an error for other
    // ports, where this row must answer false.
    Serve(ports.IsDisplayListPort, [](EngineObject* port) { return FromHandle<DisplayListPort>(port) != nullptr; });
    Serve(ports.GetDisplayList, [](DisplayListPort& port) { return port.GetDisplayList(); });
    // Plays what the port has recorded, by the same path as a list that was taken out of it.
    Serve(ports.PlayDisplayList, [](DisplayListPort& port, Port& target, EngineProgress* progress) {
        Play(*port.GetDisplayList(), target, progress);
    });
    binder.Export(ports);

    TDXDisplayListProcs lists;
    Serve(lists.PlayDisplayList,
          [](DisplayList& list, Port& target, EngineProgress* progress) { Play(list, target, progress); });
    binder.Export(lists);
}

// Has no state, so the same segment may stand in several pipelines, or twice in one.
struct StripOverprintSegment final : EngineObject {
    Ref<Port> Before(Ref<Port> next) const { return MakeRef<StripOverprintPort>(std::move(next)); }
};

void ExportPipelines(Binder& binder)
{
    using Pipeline = EngineList<StripOverprintSegment>;
    GPLineMgrProcs procs;
    Serve(procs.NewMgr, [] { return MakeRef<Pipeline>(); });
    Serve(procs.CreateStripOverprintSegment, [] { return MakeRef<StripOverprintSegment>(); });
    Serve(procs.AppendSegment, [](Pipeline& line, StripOverprintSegment& segment) { line.items.push_back(&segment); });
    Serve(procs.InstallInTDXPort, [](Pipeline& line, Port& port) {
        Ref<Port> entrance = &port;
        // Built from the back, as each port needs the next one first. For segments A, B and port P
        // this makes B before P, then A before B, so drawing passes A, B, P. An empty pipeline
        // answers the port itself, with a reference of its own.
        for (auto segment = line.items.rbegin(); segment != line.items.rend(); ++segment)
            entrance = (*segment)->Before(entrance);
        return entrance;
    });
    binder.Export(procs);
}

void ExportGraphics(Binder& binder)
{
    TDXGraphicProcs graphics;
    // Whatever is not a group counts as a drawing; there is no check for a `DisplayList`.
    Serve(graphics.GetType, [](EngineObject& graphic) {
        return FromHandle<GraphicGroup>(&graphic) ? TDXGraphicType::kGroup : TDXGraphicType::kDrawing;
    });
    binder.Export(graphics);

    TDXGraphicGroupProcs groups;
    Serve(groups.NewGraphicGroup, [](const TDXMatrix& matrix) { return MakeRef<GraphicGroup>(matrix); });
    // The options are always given here, so even 0 is set for the member, and the port's own
    // options are not used for it.
    Serve(groups.AddGraphic,
          [](GraphicGroup& group, EngineObject& graphic, uint32_t options) { group.Add(&graphic, options); });
    binder.Export(groups);
}

// The tables are exported in the order of this list; a new export function must be added to it to
// take effect.
const BinderExports kExports([](Binder& binder) {
    for (const auto exportTables :
         {ExportPorts, ExportRasterPorts, ExportDisplayLists, ExportPipelines, ExportGraphics})
        exportTables(binder);
});

} // namespace
