#pragma once

#include "enginebinding/CRWQDictionary.h"
#include "enginebinding/CTDXPaint.h"
#include "sdk/engine/TDXPortProcs.h"

/// Something to draw into, with a graphics state like PostScript's.
class CTDXPort : public NEXClassWrapper<TDXPortMethods> {
public:
    using NEXWrapper::NEXWrapper;

    /// Prefer `AutoTDXGSave` to calling these two.
    void GSave() const { Call(&TDXPortMethods::GSave); }
    void GRestore() const { Call(&TDXPortMethods::GRestore); }

    void Concat(const TDXMatrix& matrix) const { Call(&TDXPortMethods::Concat, matrix); }
    void Scale(float x, float y) const { Call(&TDXPortMethods::Scale, x, y); }
    void Translate(float x, float y) const { Call(&TDXPortMethods::Translate, x, y); }

    void NewPath() const { Call(&TDXPortMethods::NewPath); }
    void MoveTo(float x, float y) const { Call(&TDXPortMethods::MoveTo, x, y); }
    void LineTo(float x, float y) const { Call(&TDXPortMethods::LineTo, x, y); }
    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) const
    {
        Call(&TDXPortMethods::CurveTo, x1, y1, x2, y2, x3, y3);
    }
    void ClosePath() const { Call(&TDXPortMethods::ClosePath); }
    /// Clips to the path by the even-odd rule, and keeps the path.
    void EOClip() const { Call(&TDXPortMethods::EOClip); }

    /// Sets the current paint, whose space is the present user space.
    void SetColorServer(const CTDXPaint& paint) const { Call(&TDXPortMethods::SetColorServer, paint.Get()); }
    /// Fills the path by the non-zero rule, and uses it up.
    void Fill() const { Call(&TDXPortMethods::Fill); }
    /// `matrix` maps the image's bounds into user space; `flags` are `kTDXImage` bits.
    void Image(const CTDXImage& image, const TDXMatrix& matrix, uint32_t flags = 0) const
    {
        Call(&TDXPortMethods::Image, image.Get(), matrix, flags);
    }

    /// Reads or changes the `kTDXPort` bits, and answers them as they were.
    uint32_t PortOptions(TDXOptionsAction action, uint32_t options = 0) const
    {
        return Ask(&TDXPortMethods::PortOptions, action, options);
    }
    /// The options under `TDX_CCO_keys`; empty when none were set.
    CRWQConstDictionary GetColorConvertOptions() const
    {
        return CRWQConstDictionary(Ask(&TDXPortMethods::GetColorConvertOptions), kAdopt);
    }
    void SetColorConvertOptions(const CRWQConstDictionary& options) const
    {
        Call(&TDXPortMethods::SetColorConvertOptions, options.Get());
    }
    /// Whether the last display list that was played into the port failed or was cancelled.
    bool HasError() const { return Ask(&TDXPortMethods::HasError); }
};

/// A port whose graphics state may be set outright.
class CTDXGStatePort : public NEXClassWrapper<TDXGStatePortMethods, CTDXPort> {
public:
    using NEXClassWrapper<TDXGStatePortMethods, CTDXPort>::NEXWrapper;

    /// Sets the mapping from user space to device space.
    void SetMatrix(const TDXMatrix& matrix) const { Call(&TDXGStatePortMethods::SetMatrix, matrix); }
};

/// Saves a port's graphics state until the end of the scope.
class [[nodiscard]] AutoTDXGSave {
public:
    explicit AutoTDXGSave(const CTDXPort& port) : fPort(port) { fPort.GSave(); }
    AutoTDXGSave(const AutoTDXGSave&) = delete;
    AutoTDXGSave& operator=(const AutoTDXGSave&) = delete;
    /// Restoring may paint a group; a failure of that cannot be raised from here.
    ~AutoTDXGSave()
    {
        const CNEXError dropped(NEXGuard([this] { fPort.GRestore(); }));
    }

private:
    CTDXPort fPort;
};

/// Passes all that is drawn on to other ports.
class CTDXMultiPlexPort : public NEXInterfaceWrapper<TDXMultiPlexPortProcs, CTDXPort> {
public:
    using NEXInterfaceWrapper<TDXMultiPlexPortProcs, CTDXPort>::NEXWrapper;

    /// A port that has no others yet.
    static CTDXMultiPlexPort NullPort() { return NEXNew<CTDXMultiPlexPort>(&TDXMultiPlexPortProcs::NullPort); }

    void AppendPort(const CTDXPort& port) const { Call(&TDXMultiPlexPortProcs::AppendPort, port.Get()); }
};

/// A port that flattens transparency.
class CTDXFlatteningPort : public NEXInterfaceWrapper<TDXFlatteningPortProcs, CTDXPort> {
public:
    /// Empty unless the handle is such a port.
    explicit CTDXFlatteningPort(NEXContainerHandle handle)
        : NEXInterfaceWrapper<TDXFlatteningPortProcs, CTDXPort>(handle)
    {
        if (*this && !Ask(&TDXFlatteningPortProcs::IsFlatteningPort))
            Reset();
    }
};
