#pragma once

#include "host/graphics/ImageSamples.h"
#include "host/graphics/Port.h"
#include "host/graphics/mupdf/MarkQueue.h"
#include "host/graphics/mupdf/MuContext.h"

#include <optional>

/// Which components of a raster one canvas holds.
struct CanvasChannels {
    int32_t first = 0;
    /// 1, 3 or 4 for the process part; 1 to 4 for further inks.
    int32_t count = 0;
    /// Further inks are held as the channels of CMYK, four to a canvas at most, the rest of them left bare. As for the
    /// process inks, no ink is then 0, the one sample that MuPDF's blending never moves: at a fraction of opacity it
    /// rounds 255 down, so that an ink held as gray would gain a faint tint wherever something translucent lies.
    bool isInk = false;

    ChannelSet All() const { return ((ChannelSet(1) << count) - 1) << first; }
    /// The channels of the canvas's own colour space.
    int32_t ModelCount() const { return isInk ? 4 : count; }
    /// Picks the canvas's colour, as MuPDF wants it, from a colour of the raster's space.
    void Pick(const ColorSpace& space, const float* color, float* picked) const;
};

/// MuPDF's rasteriser over some channels of a raster. Colours arrive in the raster's space and matrices map to its
/// pixels. A mark leaves the channels outside `changed` alone.
class Canvas {
public:
    Canvas(const MuContext& context, const ImageFormat& raster, CanvasChannels channels);
    ~Canvas();

    /// All drawing lies between these two, which copy its channels from and to the raster's pixels.
    void Load(const uint8_t* pixels, size_t rowBytes);
    void Store(uint8_t* pixels, size_t rowBytes) noexcept;
    /// Waits for the marks that other threads draw; throws when one of them failed.
    void Settle() { DrawHere(); }

    void Fill(const Shape& shape, const float* color, float opacity, ChannelSet changed);
    /// `matrix` maps the unit square that the samples fill.
    void DrawSamples(const ImageSamples& samples, const TDXMatrix& matrix, bool interpolate, float opacity,
                     ChannelSet changed);
    /// Fills the clip.
    void DrawShading(const Shading& shading, const ColorConverter& converter, const TDXMatrix& matrix, float opacity,
                     ChannelSet changed);

    void PushClip(const Shape& shape);
    void PopClip() noexcept;
    /// The bounds of the clip and the raster.
    TDXRect ClipBounds();
    void BeginGroup(const Group& group);
    void EndGroup() noexcept;
    /// What is drawn until `EndTile` is repeated over `area`, which lies in the space of the pattern's cell.
    void BeginTile(const TilingPattern& pattern, const TDXRect& area, const TDXMatrix& matrix);
    void EndTile() noexcept;

private:
    /// What ends each open clip, group and tile.
    enum class Opened {
        /// Only this canvas's device has it.
        kHere,
        /// The queue's devices have it too.
        kShared,
        /// It is in the mark being recorded.
        kRecorded,
        /// A group that the canvas keeps itself.
        kKept,
    };
    /// A clip or group that is opened where the device has nothing open, with all that is drawn through it until it
    /// ends: one mark for the queue.
    struct Recording {
        MarkQueue::Mark mark;
        fz_irect reach;
        int32_t open = 0;
    };
    struct KeptGroup;
    struct SharedClip {
        MuPtr<fz_path> path;
        fz_matrix matrix;
    };
    struct Stencil {
        MuPtr<fz_image> image;
        fz_matrix matrix;
    };

    MuPtr<fz_path> PathOf(const Shape& shape) const;
    Stencil StencilOf(const Shape& shape) const;
    MuPtr<fz_pixmap> NewPixmap(fz_colorspace* model, int32_t width, int32_t height, bool hasAlpha) const;
    MuPtr<fz_image> ImageOf(fz_pixmap* pixmap) const;
    bool HasRasterLayout() const;
    template <class Draw>
    void DrawOnChannels(ChannelSet changed, Draw draw);
    /// Whether a mark may go to the queue, rather than be drawn here and now.
    bool CanQueue() const { return fQueue && (fRecording || fHere == 0); }
    /// Queues a step, as part of the mark being recorded or as a mark of its own.
    void Queue(MarkQueue::Step step, std::vector<fz_path*> paths, fz_irect reach,
               std::shared_ptr<const void> kept = nullptr);
    void BeginRecording(fz_irect reach);
    /// Opens a group of its own and answers true, where that lets more be drawn on several threads.
    bool KeepGroup(const Group& group, fz_rect area);
    void EndKeptGroup() noexcept;
    void EndOpened(MarkQueue::Step step);
    /// Draws here what has been recorded, and waits for the queue, before drawing here.
    void DrawHere();

    const MuContext& fContext;
    const ImageFormat fRaster;
    const CanvasChannels fChannels;
    fz_colorspace* const fModel;
    /// The device remembers these by address, so none may go before it does.
    std::vector<MuPtr<fz_colorspace>> fMeshSpaces;
    MuPtr<fz_pixmap> fPixmap;
    MuPtr<fz_device> fDevice;
    /// Draws marks on several threads, where the device has nothing open but clips on whole pixels; null on a small
    /// raster.
    std::unique_ptr<MarkQueue> fQueue;
    /// What the device draws into: the raster's pixmap or a kept group's.
    fz_pixmap* fTarget = nullptr;
    std::vector<KeptGroup> fKept;
    /// The upright rectangles that clip the queue's devices, outermost first.
    std::vector<SharedClip> fSharedClips;
    std::optional<Recording> fRecording;
    std::vector<Opened> fOpened;
    /// How many of the open clips, groups and tiles are only this canvas's device's.
    int32_t fHere = 0;
};

/// Maps the unit square to the image's bounds.
TDXMatrix UnitSquareTo(const Image& image);
