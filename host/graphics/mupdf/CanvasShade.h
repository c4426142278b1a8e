#pragma once

#include "host/graphics/Paint.h"
#include "host/graphics/mupdf/MuContext.h"

/// A shading in the form that MuPDF paints, in the colours of one canvas and without its background. It must not
/// outlive the shading.
class CanvasShade {
public:
    /// Turns a colour of the shading's space into one of `model`.
    using Recolor = std::function<void(const float* source, float* picked)>;

    CanvasShade(const MuContext& context, const Shading& shading, fz_colorspace* model, Recolor recolor);
    CanvasShade(const CanvasShade&) = delete;
    CanvasShade& operator=(const CanvasShade&) = delete;

    fz_shade* Get() { return &fShade; }
    /// The space that was made for the colours at a mesh's vertices, if any. The caller keeps it while it paints.
    MuPtr<fz_colorspace> TakeMeshSpace() { return std::move(fMeshSpace); }

private:
    void Describe(const TDXFunctionGeometry& geometry);
    void Describe(const TDXAxialGeometry& geometry);
    void Describe(const TDXRadialGeometry& geometry);
    void Describe(const MeshGeometry& geometry);
    void ColorAt(std::initializer_list<float> arguments, float* picked) const;
    void TabulateColors(const TDXRange& domain);
    void ConvertVertexColors();

    const MuContext& fContext;
    const Shading& fShading;
    const Recolor fRecolor;
    fz_shade fShade = {};
    std::vector<float> fGrid;
    MuPtr<fz_buffer> fMeshBytes;
    fz_compressed_buffer fMeshStream = {};
    MuPtr<fz_colorspace> fMeshSpace;
};
