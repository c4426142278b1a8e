#pragma once

#include "sdk/engine/EngineHandle.h"
#include "sdk/swatches/Swatch.h"

class ISwatchUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISWATCHUTILS;

    /// None when no swatch has that name.
    virtual UID FindSwatch(IDataBase* database, const XoString& name) const = 0;
    /// Empty for anything but a swatch.
    virtual XoString GetSwatchName(const UIDRef& swatch) const = 0;
    /// The swatch that this one is a tint of, or none.
    virtual UID GetBaseSwatch(const UIDRef& swatch) const = 0;
    virtual bool IsSpot(const UIDRef& swatch) const = 0;
    /// Whether a spot swatch's ink is printed with the process inks.
    virtual bool IsConvertedToProcess(const UIDRef& swatch) const = 0;
    /// None when the document has no such ink.
    virtual UID FindInk(IDataBase* database, const XoString& name) const = 0;

    /// Adds a swatch, and its ink when it is a spot. None when the name is taken; that sets no error.
    virtual UID AddSwatch(IDataBase* database, const SwatchDefinition& swatch) = 0;
    /// The swatch of that name, which is added as a spot colour when there is none.
    virtual UID FindOrAddSpot(IDataBase* database, const XoString& name, const ColorValue& color) = 0;
};

class ISwatchColorUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISWATCHCOLORUTILS;

    /// The swatch's values without its tint; no colour space for a swatch that is no colour.
    virtual ColorValue GetColor(const UIDRef& swatch) const = 0;
    /// A percentage; 100 for a swatch that is no tint.
    virtual XoReal GetTint(const UIDRef& swatch) const = 0;
    virtual ColorValue ApplyTint(const ColorValue& color, XoReal percent) const = 0;
    /// The hue is in degrees.
    virtual ColorValue HSBToRGB(XoReal hue, XoReal saturation, XoReal brightness) const = 0;
    /// How the swatch looks on screen at that percentage, or at its own tint when that is negative.
    virtual ColorValue ToRGB(const UIDRef& swatch, XoReal percent = -1) const = 0;
    /// The engine's colour space of a swatch with a reference for the caller, or null. That of a mixed ink is DeviceN,
    /// with a calculator function.
    virtual NEXContainerHandle NewEngineColorSpace(const UIDRef& swatch) const = 0;
};
