#pragma once

#include "host/graphics/Port.h"
#include "host/graphics/SeamFinder.h"

#include <map>
#include <memory>

class Canvas;
class MuContext;

/// Paints anti-aliased into an image of 8-bit samples, whose own space is the device space. The image may be gray,
/// RGB, CMYK or Lab, or hold plates: N-channel, of CMYK and spot inks. Plates always show overprinting, and a CMYK
/// image does with `kTDXPortSimulateOverprint`. Reading the image's pixels brings them up to date.
class RasterPort : public Port {
public:
    /// Draws over what the image holds. Throws for an image that it cannot draw into.
    explicit RasterPort(Ref<Image> image);
    ~RasterPort() override;

    const Ref<Image>& GetImage() const { return fImage; }
    /// Makes all of the image white, and transparent if it has opacity.
    void Erase();
    /// Converts colours for this profile from now on, if it is of the image's family.
    void SetDestinationProfile(const Ref<ColorProfile>& profile);
    /// Writes what has been drawn into the image, unless a group is still open.
    void Flush();

protected:
    void PaintShape(const Shape& shape, const Brush& brush) override;
    void PaintImage(const Ref<Image>& image, const TDXMatrix& matrix, const Compositing& compositing) override;
    void PushClip(const Shape& shape) override;
    void PopClip() override;
    void PushGroup(const Group& group) override;
    void PopGroup() override;

private:
    using Components = SeamFinder::Components;

    /// Opaque rectangles of one colour that follow each other are filled as one path. One by one, their soft edges
    /// would leave seams where they meet, and a barcode that is built of them would not scan.
    struct JoinedRectangles {
        Ref<Path> path;
        Components color;
        ChannelSet changed;
    };

    /// Brings the canvases up to date with the image and the clips, before they are drawn on.
    void Prepare();
    void CloseClips(size_t keep);
    TDXRect VisibleArea();
    /// The shape, or the same with its subpaths of no area widened to the pixels that they touch.
    Shape Covering(const Shape& shape) const;
    const ColorConverter& ConverterFrom(const Ref<ColorSpace>& space, FamilySet ignoredProfiles);
    /// The channels that a mark changes, given those that its colours mark.
    ChannelSet ChangedChannels(ChannelSet marked, const Compositing& compositing) const;
    Shape RenderMask(const Group& group);

    void PaintColor(const Shape& shape, const Color& color, const Compositing& compositing);
    /// Lays the colours of its neighbours under the edges of an opaque polygon.
    void CoverSeams(const Shape& shape, const Components& color);
    void JoinRectangle(const TDXRect& rect, const Components& color, ChannelSet changed);
    void PaintJoinedRectangles();
    void PaintArea(const ImagePattern& pattern, const Compositing& compositing);
    void PaintArea(const TilingPattern& pattern, const Compositing& compositing);
    void PaintArea(const Shading& shading, const Compositing& compositing);
    void PaintArea(const Ref<PaintClient>& client, const Compositing& compositing);
    void BeginFade(float opacity);
    void PlayCell(const TilingPattern& pattern, TDXPoint offset);
    void StampCell(const TilingPattern& pattern, const TDXRect& area);

    Ref<Image> fImage;
    /// The image's space, or the same under the destination profile.
    Ref<ColorSpace> fSpace;
    std::unique_ptr<MuContext> fContext;
    /// One for the process part and one for each further ink.
    std::vector<std::unique_ptr<Canvas>> fCanvases;
    std::map<std::pair<const ColorSpace*, FamilySet>, ColorConverter> fConverters;
    /// The canvases hold the first `fOpenClips` of these; the others wait until something is drawn.
    std::vector<Shape> fClips;
    size_t fOpenClips = 0;
    std::vector<bool> fOpenGroupsHaveMask;
    /// The bounds of the pattern cell that is being drawn for stamping.
    std::optional<TDXRect> fCellArea;
    std::optional<JoinedRectangles> fJoined;
    SeamFinder fSeams;
    /// Whether the canvases, rather than the image, hold the pixels.
    bool fIsLoaded = false;
};
