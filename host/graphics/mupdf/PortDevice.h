#pragma once

#include "host/graphics/DisplayListPort.h"
#include "host/graphics/PDFWalker.h"
#include "host/graphics/mupdf/MuImporter.h"

/// A MuPDF device that draws into a port. Nothing may be thrown through MuPDF, so the first exception stops the run
/// through the cookie and waits for `Finish`.
class PortDevice {
public:
    PortDevice(const MuContext& context, const CIESpaces& cieSpaces, Port& port, const TDXRect& page,
               const PDFWalker::MarkHandler& onMark, const CancelPoll& cancel);

    fz_device* Device() const { return fDevice.get(); }
    fz_cookie* Cookie() { return &fCookie; }
    /// Throws what the run has thrown; false when it was cancelled.
    bool Finish() const;

private:
    /// A pattern cell or a soft mask, whose drawing is recorded until it ends.
    struct Recording {
        Ref<DisplayListPort> port;
        /// All that can show of it, in MuPDF's device space.
        TDXRect area;
        std::variant<TilingPattern, Group> purpose;
    };
    template <auto Operation>
    struct Callback;

    void Connect();
    Port& Target() const { return fRecordings.empty() ? fPort : *fRecordings.back().port; }
    /// Holds a rectangle of MuPDF's device space to what can show.
    TDXRect Visible(fz_rect rect) const;
    Brush BrushOf(fz_colorspace* space, const float* color, float alpha, fz_color_params params);
    Shape ShapeOf(const fz_path* path, int evenOdd, fz_matrix matrix) const;
    Shape ShapeOf(const fz_path* path, const fz_stroke_state* pen, fz_matrix matrix) const;
    Shape ShapeOf(fz_image* image, fz_matrix matrix);
    void OpenClip(Shape shape);
    void DrawType3Glyphs(const fz_text_span& span, fz_matrix matrix, const Brush& brush);

    template <class Rule>
    void DrawPath(const fz_path* path, Rule rule, fz_matrix matrix, fz_colorspace* space, const float* color,
                  float alpha, fz_color_params params);
    template <class Rule>
    void ClipPath(const fz_path* path, Rule rule, fz_matrix matrix, fz_rect scissor);
    void FillText(const fz_text* text, fz_matrix matrix, fz_colorspace* space, const float* color, float alpha,
                  fz_color_params params);
    void DrawText(const fz_text* text, const fz_stroke_state* pen, fz_matrix matrix, fz_colorspace* space,
                  const float* color, float alpha, fz_color_params params);
    void ClipToFilledText(const fz_text* text, fz_matrix matrix, fz_rect scissor);
    void ClipToText(const fz_text* text, const fz_stroke_state* pen, fz_matrix matrix, fz_rect scissor);
    void FillShade(fz_shade* shade, fz_matrix matrix, float alpha, fz_color_params params);
    void FillImage(fz_image* image, fz_matrix matrix, float alpha, fz_color_params params);
    void FillImageMask(fz_image* image, fz_matrix matrix, fz_colorspace* space, const float* color, float alpha,
                       fz_color_params params);
    void ClipImageMask(fz_image* image, fz_matrix matrix, fz_rect scissor);
    void Restore();
    void BeginMask(fz_rect area, int luminosity, fz_colorspace* space, const float* backdrop, fz_color_params params);
    void EndMask();
    void BeginGroup(fz_rect area, fz_colorspace* space, int isolated, int knockout, int blendMode, float alpha);
    void BeginTile(fz_rect area, fz_rect cell, float xStep, float yStep, fz_matrix matrix, int id);
    void EndTile();
    void BeginLayer(const char* tag);

    const MuContext& fContext;
    Port& fPort;
    const TDXRect fPage;
    const PDFWalker::MarkHandler& fOnMark;
    const CancelPoll& fCancel;
    MuImporter fImporter;
    std::vector<Recording> fRecordings;
    /// The text's brush, while a Type 3 glyph without colours of its own is drawn.
    const Brush* fGlyphBrush = nullptr;
    fz_cookie fCookie = {};
    size_t fOperationCount = 0;
    std::exception_ptr fFailure;
    MuPtr<fz_device> fDevice;
};
