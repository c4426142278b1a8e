// sdk/swatches is a document's named colours and the inks that print them.
#pragma once

#include "sdk/objects/DataInterfaces.h"
#include "sdk/swatches/SwatchID.h"

/// RGB and CMYK values and all three of HSB run from 0 to 1; Lab is L from 0 to 100, a and b.
enum ColorSpaceID : int32_t { kNoColorSpace = 0, kRGBSpace = 5, kCMYKSpace = 6, kLabSpace = 7, kHSBSpace = 14 };

struct ColorValue {
    ColorSpaceID space = kNoColorSpace;
    VqVector<XoReal> values;

    void ReadWrite(IXoStream* stream);
};

struct SwatchSettings {
    /// The creator of the swatches that an import makes for process colours.
    static constexpr int32_t kImportedProcessColor = 0x1D;

    bool visible = true;
    bool canDelete = true;
    bool canEdit = true;
    int32_t creator = 0;

    bool operator==(const SwatchSettings&) const = default;
};

struct SwatchInfo {
    XoString name;
    SwatchSettings settings;

    void ReadWrite(IXoStream* stream);
};

struct InkTraits {
    enum Kind : int32_t { kProcess = 0, kSpot = 1, kAllPlates = 2, kMixedInk = 3 };

    Kind kind = kProcess;
    /// A percentage; 0 for a swatch that is no tint.
    XoReal tint = 0;
    /// The swatch that this one is a tint of, or none.
    UID base;
    /// The `IInk` objects of a mixed ink; its colour values are their shares, from 0 to 1.
    std::vector<UID> inks;

    void ReadWrite(IXoStream* stream);
};

/// Every swatch has `ISwatchInfo`; a colour also has `IColorData` and `IInkTraits`.
using ISwatchInfo = IData<SwatchInfo, IID_ISWATCHINFO.value>;
using IColorData = IData<ColorValue, IID_ICOLORDATA.value>;
using IInkTraits = IData<InkTraits, IID_IINKTRAITS.value>;
/// Whether the swatch is one that every document has, and that never changes.
using IReservedSwatch = IData<bool, IID_IRESERVEDSWATCH.value>;

/// All that makes a colour swatch.
struct SwatchDefinition {
    SwatchInfo info;
    ColorValue color;
    InkTraits traits;
};

struct SwatchChange {
    SwatchSettings settings;
    /// What is absent stays as it is.
    std::optional<ColorValue> color;
    std::optional<XoReal> tint;
};

/// `kModifySwatchCmdBoss`; the items are swatches.
using IModifySwatchCmdData = IData<SwatchChange, IID_IMODIFYSWATCHCMDDATA.value>;

/// A preference of the document.
class ISwatchList : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISWATCHLIST;

    virtual const std::vector<UID>& GetSwatches() const = 0;
    /// The reserved swatches.
    virtual UID GetNoneSwatchUID() const = 0;
    virtual UID GetBlackSwatchUID() const = 0;
    virtual UID GetRegistrationSwatchUID() const = 0;
    /// Lists a swatch object of the same database.
    virtual void Append(UID swatch) = 0;
};

struct Ink {
    XoString name;
    bool isProcess = false;
    /// A spot ink that is printed with the process inks.
    bool convertedToProcess = false;
    /// Whether a placed graphic brought the ink.
    bool imported = false;

    void ReadWrite(IXoStream* stream);
};

inline constexpr const char* kProcessInkNames[] = {"Process Cyan", "Process Magenta", "Process Yellow",
                                                   "Process Black"};

using IInk = IData<Ink, IID_IINK.value>;
/// A preference of the document: its inks, the four process inks first. Each spot swatch has the ink of its name.
using IInkList = IData<std::vector<UID>, IID_IINKLIST.value>;
