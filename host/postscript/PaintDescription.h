/*
 * Keeps each structure that a server reads together with the storage that it points into; the
 * constructors build everything, and `Get` only lends it.
 */
#pragma once

#include "host/graphics/Port.h"
#include "sdk/postscript/VRNPaint.h"

/// Describes a colour space, which the caller keeps alive, to a server.
class ColorDescription {
public:
    explicit ColorDescription(ColorSpace& space);
    // A copied structure would still point into the members of the object it was copied from.
    ColorDescription(const ColorDescription&) = delete;
    ColorDescription& operator=(const ColorDescription&) = delete;

    const VRNColorDescription* Get() const { return &fDescription; }

private:
    VRNColorDescription fDescription;
    std::vector<const char*> fColorants;
    std::unique_ptr<ColorDescription> fBase;
};

/// Describes a brush's paint, which the caller keeps alive, to a server.
class PaintDescription {
public:
    explicit PaintDescription(const Brush& brush);
    PaintDescription(const PaintDescription&) = delete;
    PaintDescription& operator=(const PaintDescription&) = delete;

    const VRNPaint& Get() const { return fPaint; }

private:
    void Describe(const Shading& shading, const TDXMatrix& paintMatrix);
    void Describe(const TDXFunctionGeometry& geometry);
    void Describe(const TDXAxialGeometry& geometry);
    void Describe(const TDXRadialGeometry& geometry);
    void Describe(const MeshGeometry& geometry);

    VRNPaint fPaint;
    std::optional<ColorDescription> fColor;
    // The constructor replaces this kind when the paint is a shading; a plain colour leaves it
    // unused.
    VRNColorDescription fPattern{.kind = VRNColorKind::kTilingPattern};
    VRNShading fShading;
    std::vector<NEXContainerHandle> fFunctions;
    // Low and high of each of a mesh's ranges in turn.
    std::vector<float> fDecode;
    // Set for a mesh only; keeps alive what `fShading.mesh.data` points to.
    VRNPtr<IvrnServer_Stream> fMeshData;
};
