/*
 * Turns MuPDF's paths, pens, text, colours, images and shadings into the engine's own objects. The
 * Import methods are the way in. Fonts, images and the indexed and separation spaces go through
 * Shared, which calls the matching Make once per MuPDF object and hands out the same result
 * afterwards. Colour spaces come first in most conversions, since their component count tells how
 * many values to copy from MuPDF's arrays. What MuPDF holds only as a callback or a table becomes
 * a sampled function, or a linear one where the samples allow.
 */
#include "host/graphics/mupdf/MuImporter.h"

#include "host/graphics/ImageSamples.h"

#include <span>

namespace {

constexpr int32_t kTintSteps = 256;
/// About how many places a tint transform of several inks is sampled at.
constexpr double kTintGridPlaces = 20000;

Path& PathAt(void* path)
{
    return *static_cast<Path*>(path);
}

/// The straight run that the samples of one argument follow, if they do.
Ref<Function> AsLinear(const Function& sampled)
{
    // As a fraction of a component's range, a little more than one 8-bit step of 1/255.
    constexpr float kTolerance = 1.0f / 200;
    const std::vector<float>& samples = std::get<Function::Sampled>(sampled.GetDefinition()).samples;
    const size_t outputs = sampled.OutputCount(), last = samples.size() / outputs - 1;
    const std::vector<float> start(samples.begin(), samples.begin() + outputs);
    const std::vector<float> end(samples.end() - outputs, samples.end());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Samples lie interleaved by output: with three outputs, sample 7 is component 1 at
        // position 2. Comparing fractions of the range lets one tolerance serve components of any
        // scale.
        const size_t component = i % outputs;
        const TDXRange& range = sampled.Range()[component];
        const float straight = TDXRange{start[component], end[component]}.At(float(i / outputs) / float(last));
        if (std::abs(range.FractionOf(samples[i]) - range.FractionOf(straight)) > kTolerance)
            return {};
    }
    return Function::Linear(start, end);
}

Ref<Function> Simplified(const Ref<Function>& sampled)
{
    // Function::Linear is given no domain, so only a function of one argument over the default
    // range may be replaced; with any other domain the samples stay.
    const bool mayBeLinear = sampled->Domain() == std::vector<TDXRange>(1);
    const Ref<Function> linear = mayBeLinear ? AsLinear(*sampled) : nullptr;
    return linear ? linear : sampled;
}

/// MuPDF has replaced the shading's functions of one argument by a table.
Ref<Function> ColorTableOf(const fz_shade& shade, const ColorSpace& space, TDXRange domain)
{
    Function::Sampled table{{int32_t(std::size(shade.function))}, {}};
    // A table entry has the opacity after its components, so only the first ComponentCount values
    // are taken.
    for (const auto& color : shade.function)
        table.samples.insert(table.samples.end(), color, color + space.ComponentCount());
    return Simplified(MakeRef<Function>(std::vector{domain}, space.Ranges(), std::move(table)));
}

void ReadFunctionShading(const fz_shade& shade, Shading& shading)
{
    const auto& grid = shade.u.f;
    const TDXRange x{grid.domain[0][0], grid.domain[1][0]}, y{grid.domain[0][1], grid.domain[1][1]};
    // Divisions have one more edge than their number: a grid of 2 by 2 in RGB holds 3 * 3 * 3 = 27
    // floats. The cast comes first so that the product is computed in size_t.
    const size_t count = size_t(grid.xdivs + 1) * (grid.ydivs + 1) * shading.space->ComponentCount();
    shading.geometry = TDXFunctionGeometry{FromMu(grid.matrix), x, y};
    shading.functions = {
        MakeRef<Function>(std::vector{x, y}, shading.space->Ranges(),
                          Function::Sampled{{grid.xdivs + 1, grid.ydivs + 1}, {grid.fn_vals, grid.fn_vals + count}})};
}

void ReadGradient(const fz_shade& shade, Shading& shading)
{
    const float *start = shade.u.l_or_r.coords[0], *end = shade.u.l_or_r.coords[1];
    const bool extendStart = shade.u.l_or_r.extend[0], extendEnd = shade.u.l_or_r.extend[1];
    if (shade.type == FZ_LINEAR)
        shading.geometry = TDXAxialGeometry{{start[0], start[1]}, {end[0], end[1]}, {}, extendStart, extendEnd};
    else
        shading.geometry =
            TDXRadialGeometry{{start[0], start[1]}, start[2], {end[0], end[1]}, end[2], {}, extendStart, extendEnd};
    // The table already spans the whole gradient, so the function and the geometry both take the
    // default domain.
    shading.functions = {ColorTableOf(shade, *shading.space, {})};
}

/// MuPDF unpacks every image to 8 bits; this packs a black and white one, or a mask, again.
Ref<Image> BitmapOf(const fz_pixmap& pixmap, ImageFormat format)
{
    const bool isMask = !pixmap.colorspace;
    format.bitsPerComponent = 1;
    const Ref<Image> image = Image::Allocate(std::move(format));
    for (int32_t y = 0; y < pixmap.h; ++y) {
        const uint8_t* in = pixmap.samples + y * pixmap.stride;
        uint8_t* out = image->Pixels() + y * image->RowBytes();
        // The leftmost pixel takes the highest bit: x = 10 lands in byte 1, bit 5. A mask's
        // samples are opacities, so its bits are inverted: 255 becomes 0. Bits are only ORed in,
        // which relies on pixels that start at zero.
        for (int32_t x = 0; x < pixmap.w; ++x)
            out[x / 8] |= ((in[x] >= 0x80) != isMask) << (7 - x % 8);
    }
    return image;
}

/// Only a colour key gives an image opacity, and that is all or nothing, so the colours are as they were.
Ref<Image> ImageOf(const fz_pixmap& pixmap, ImageFormat format)
{
    const bool isMask = !pixmap.colorspace;
    format.alphaFirst = pixmap.alpha && !isMask;
    // A mask keeps its opacities as they are and has them inverted by the decode range, where
    // BitmapOf inverts the bits themselves.
    if (isMask)
        format.decode = {{1, 0}};
    const Ref<Image> image = Image::Allocate(format);
    for (int32_t y = 0; y < pixmap.h; ++y) {
        uint8_t* row = image->Pixels() + y * image->RowBytes();
        // Rows are copied one by one because the stride of the pixmap may differ from the image's
        // row size.
        uint8_t* end = std::copy_n(pixmap.samples + y * pixmap.stride, image->RowBytes(), row);
        // MuPDF stores alpha last, so the last byte of each pixel is rotated to the front: RGBA
        // becomes ARGB.
        for (; format.alphaFirst && row < end; row += pixmap.n)
            std::rotate(row, row + pixmap.n - 1, row + pixmap.n);
    }
    return image;
}

} // namespace

template <class Foreign, class Own>
Ref<Own> MuImporter::Shared(Imported<Foreign, Own>& imported, Foreign* object, Foreign* (*keep)(fz_context*, Foreign*),
                            void (*drop)(fz_context*, Foreign*))
{
    // The object's address is the key, and the entry keeps a reference, so the address cannot be
    // reused for another object while the entry exists. A null result is remembered too. If Make
    // throws, nothing is stored and the next call tries again.
    auto found = imported.find(object);
    if (found == imported.end())
        found = imported.try_emplace(object, fContext.Make(drop, keep, object), Make(object)).first;
    return found->second.second;
}

Ref<Path> MuImporter::Import(const fz_path* path) const
{
    // The walker's other callbacks stay null, for which MuPDF breaks rectangles and its shorter
    // curve forms down into these four.
    static constexpr fz_path_walker kSteps = {
        .moveto =
            [](fz_context*, void* to, float x, float y) {
                PathAt(to).MoveTo({x, y});
            },
        .lineto =
            [](fz_context*, void* to, float x, float y) {
                PathAt(to).LineTo({x, y});
            },
        .curveto =
            [](fz_context*, void* to, float x1, float y1, float x2, float y2, float x3, float y3) {
                PathAt(to).CurveTo({x1, y1}, {x2, y2}, {x3, y3});
            },
        .closepath = [](fz_context*, void* to) { PathAt(to).Close(); },
    };
    Ref<Path> imported = MakeRef<Path>();
    fz_walk_path(fContext, path, &kSteps, imported.get());
    return imported;
}

StrokeStyle MuImporter::Import(const fz_stroke_state* pen)
{
    const float* dashes = pen->dash_list;
    // The start cap stands for all caps of the pen. The casts rely on both sides numbering caps
    // and joins alike.
    return {.width = pen->linewidth,
            .cap = TDXLineCap(pen->start_cap),
            .join = TDXLineJoin(pen->linejoin),
            .miterLimit = pen->miterlimit,
            .dashes = {dashes, dashes + pen->dash_len},
            .dashPhase = pen->dash_phase};
}

Ref<Font> MuImporter::Make(fz_font* font) const
{
    // Without an embedded program there is nothing to load; the null font then makes Import of a
    // text span return null as well.
    if (!font->buffer)
        return {};
    // MuPDF cuts a long name short; the font program has all of it.
    const std::string name = font->name;
    // A name that fills the array up to its terminator counts as cut short, even if it happened to
    // fit exactly.
    const bool isCutShort = name.size() == sizeof font->name - 1;
    return Font::FromBytes({reinterpret_cast<const char*>(font->buffer->data), font->buffer->len},
                           isCutShort ? "" : name);
}

Ref<GlyphRun> MuImporter::Import(const fz_text_span* span)
{
    const Ref<Font> font = Shared(fFonts, span->font, fz_keep_font, fz_drop_font);
    if (!font)
        return {};
    std::vector<Glyph> glyphs;
    for (const fz_text_item& item : std::span(span->items, span->len)) {
        // Items with a negative glyph number only carry further characters of a neighbouring glyph
        // and draw nothing, so they are skipped. A glyph whose character is unknown stays, with
        // character 0.
        const bool isKnown = item.ucs > 0 && item.ucs != FZ_REPLACEMENT_CHARACTER;
        if (item.gid >= 0)
            glyphs.push_back({GlyphID(item.gid), char32_t(isKnown ? item.ucs : 0), {item.x, item.y}});
    }
    return MakeRef<GlyphRun>(font, FromMu(span->trm), std::move(glyphs));
}

// MuPDF keeps the function to itself, so it is sampled.
Ref<Function> MuImporter::TintTransformOf(fz_colorspace* space, const ColorSpace& alternate) const
{
    // The steps per ink shrink as inks are added, so that the whole grid stays near the target:
    // one ink gets 256, two get 141 each, and four get 11, or 14641 places. At least 2 are needed
    // to reach both ends of an ink's range.
    const int32_t steps = std::clamp(int32_t(std::pow(kTintGridPlaces, 1.0 / space->n)), 2, kTintSteps);
    return Simplified(Function::Sample(std::vector<TDXRange>(space->n), alternate.Ranges(), steps,
                                       [&](const float* tints, float* color) {
                                           fContext.Call(space->u.separation.eval, space->u.separation.tint, tints,
                                                         space->n, color, alternate.ComponentCount());
                                       }));
}

Ref<ColorSpace> MuImporter::Make(fz_colorspace* space)
{
    // Shared gets here only for indexed and separation spaces, so whatever is not indexed is read
    // as a separation. Both import their base first, which may itself be a shared space.
    if (space->type == FZ_COLORSPACE_INDEXED) {
        const auto& indexed = space->u.indexed;
        // `high` is the last valid index, not the count: 255 over an RGB base means 768 bytes.
        return ColorSpace::Indexed(Import(indexed.base),
                                   {indexed.lookup, indexed.lookup + (indexed.high + 1) * indexed.base->n});
    }
    const Ref<ColorSpace> alternate = Import(space->u.separation.base);
    const Ref<Function> tintTransform = TintTransformOf(space, *alternate);
    std::vector<std::string> inks;
    for (const char* ink : std::span(space->u.separation.colorant, space->n))
        inks.push_back(ink ? ink : "None");
    return inks.size() == 1 ? ColorSpace::Separation(inks[0], alternate, tintTransform)
                            : ColorSpace::DeviceN(inks, alternate, tintTransform);
}

Ref<ColorSpace> MuImporter::Import(fz_colorspace* space)
{
    // This must precede the switch, which would answer with a space chosen by type alone.
    if (const Ref<ColorSpace> cieBased = fCIESpaces.Find(space))
        return cieBased;
    // A null space, such as a mask's pixmap has, is taken as gray.
    switch (space ? space->type : FZ_COLORSPACE_GRAY) {
    case FZ_COLORSPACE_RGB:
        return ColorSpace::RGB();
    case FZ_COLORSPACE_CMYK:
        return ColorSpace::CMYK();
    case FZ_COLORSPACE_LAB:
        return ColorSpace::Lab();
    case FZ_COLORSPACE_INDEXED:
    case FZ_COLORSPACE_SEPARATION:
        return Shared(fSpaces, space, fz_keep_colorspace, fz_drop_colorspace);
    default:
        return ColorSpace::Gray();
    }
}

Ref<Paint> MuImporter::Import(fz_colorspace* space, const float* color)
{
    // An index is rounded because the division by 255 need not come back to a whole number. Other
    // colours reuse the last paint while space and values stay the same, so a run of marks in one
    // colour shares one object.
    const Ref<ColorSpace> imported = Import(space);
    // MuPDF gives an index as a fraction of 255.
    if (imported->Family() == TDXColorFamily::kIndexed)
        return Paint::Solid(imported, {std::round(color[0] * 255)});
    const Color* last = fLastColor ? fLastColor->As<Color>() : nullptr;
    if (!last || last->space != imported || !std::equal(last->values.begin(), last->values.end(), color))
        fLastColor = Paint::Solid(imported, {color, color + imported->ComponentCount()});
    return fLastColor;
}

Ref<Image> MuImporter::Make(fz_image* image)
{
    // Comes before the decoding, which allocates the whole raster.
    CheckedRasterSize(size_t(image->w) * image->n, image->h);
    const MuPtr<fz_pixmap> pixmap = fContext.Make(fz_drop_pixmap, fz_get_unscaled_pixmap_from_image, image);
    // The space is the pixmap's, not the image's, because the samples are in it once decoded: an
    // indexed image arrives in the colours of its base.
    const ImageFormat format{.space = Import(pixmap->colorspace),
                             .bounds = {0, 0, pixmap->w, pixmap->h},
                             .interpolate = bool(image->interpolate)};
    const auto isBlackOrWhite = [](uint8_t sample) { return sample == 0 || sample == 255; };
    // One bit per sample in the source is not enough: a palette or a decode range can turn the two
    // values into grays or colours. Packing loses nothing only if there is a single channel and it
    // holds just 0 and 255.
    const bool isBitmap = image->bpc == 1 && pixmap->n == 1 &&
                          std::all_of(pixmap->samples, pixmap->samples + pixmap->h * pixmap->stride, isBlackOrWhite);
    return isBitmap ? BitmapOf(*pixmap, format) : ImageOf(*pixmap, format);
}

Ref<Image> MuImporter::Import(fz_image* image)
{
    return Shared(fImages, image, fz_keep_image, fz_drop_image);
}

MeshGeometry MuImporter::MeshOf(const fz_shade& shade) const
{
    // The stream undoes the compression, so the mesh holds plain packed bits and needs no filter
    // later.
    const MuPtr<fz_stream> stream = fContext.Make(fz_drop_stream, fz_open_compressed_buffer, shade.buffer);
    const MuPtr<fz_buffer> bytes = fContext.Make(fz_drop_buffer, fz_read_all, stream.get(), 0);
    const auto& layout = shade.u.m;
    MeshGeometry mesh{.type = shade.type,
                      .data = {bytes->data, bytes->data + bytes->len},
                      .bitsPerCoordinate = layout.bpcoord,
                      .bitsPerComponent = layout.bpcomp,
                      .bitsPerFlag = layout.bpflag,
                      .verticesPerRow = layout.vprow,
                      .decode = {{layout.x0, layout.x1}, {layout.y0, layout.y1}}};
    // After x and y comes one range for the functions' argument, or else one per component: an RGB
    // mesh has three ranges with functions and five without.
    for (int32_t i = 0; i < (shade.use_function ? 1 : shade.colorspace->n); ++i)
        mesh.decode.push_back({layout.c0[i], layout.c1[i]});
    return mesh;
}

Ref<Paint> MuImporter::Import(fz_shade* shade)
{
    Shading shading{.space = Import(shade->colorspace), .matrix = FromMu(shade->matrix)};
    if (shade->use_background)
        shading.background.assign(shade->background, shade->background + shading.space->ComponentCount());
    // An infinite box means no bounds, which CanvasShade turns back into an infinite box.
    if (!fz_is_infinite_rect(shade->bbox))
        shading.bounds = FromMu(shade->bbox);

    if (shade->type == FZ_FUNCTION_BASED) {
        ReadFunctionShading(*shade, shading);
    } else if (shade->type == FZ_LINEAR || shade->type == FZ_RADIAL) {
        ReadGradient(*shade, shading);
    } else {
        shading.geometry = MeshOf(*shade);
        // Without a table the functions stay empty, which is how CanvasShade knows that the
        // vertices carry colours rather than a function's argument. The table's domain is the
        // range of that argument.
        if (shade->use_function)
            shading.functions = {ColorTableOf(*shade, *shading.space, {shade->u.m.c0[0], shade->u.m.c1[0]})};
    }
    return MakeRef<Paint>(std::move(shading));
}
