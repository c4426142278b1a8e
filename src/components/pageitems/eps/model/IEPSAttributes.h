// eps/model is what EPS items store, and how they answer the host about inks, fonts, copying and deletion.
#pragma once

#include "components/pageitems/eps/EPSID.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/Geometry.h"
#include "sdk/values/XoString.h"

/// The four choices of an import: import flags 1 to 4.
struct EPSImportFlags {
    /// Read the comments that define inks, multi-ink colours and process colours.
    bool readInkColors = false;
    /// Kept and handed on; nothing depends on it.
    bool reserved = false;
    bool readOPILinks = false;
    /// Read on past the header of files from image editors and OPI servers.
    bool readPastHeader = false;
};

/// The bits of `IEPSAttributes::GetFlags`.
enum EPSItemFlag : uint32_t {
    /// The stream's flags as the parsing library reports them.
    kEPSStreamFlagsMask = 0xFFFF,
    /// One of those: the item prints through its DCS plates.
    kEPSDCSFlag = 0x100,
    /// The import found image-editor data.
    kEPSImageEditorDataFlag = 0x10000,
    /// Set by every import; without it the lack of image-editor data is not known.
    kEPSImportedFlag = 0x20000,
};

enum EPSDisplayMode : int32_t {
    kEPSDisplayNormal = 0,
    /// No display could be built: only the host's plain shape is drawn.
    kEPSDisplayPlain = 1,
    /// The PostScript showed nothing: the proxy is drawn instead.
    kEPSDisplayProxyOnly = 2,
};

/// The stored state of an EPS item and of the items that a conversion makes. Storing an equal value changes nothing.
class IEPSAttributes : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IEPSATTRIBUTES;

    /// The bounding box and the resolution that the item was imported with.
    virtual void SetBounds(const XoRect& bounds) = 0;
    virtual void SetResolution(XoReal resolution) = 0;
    /// The fields of `EPSImportFlags`, in order.
    virtual void SetImportFlag1(bool flag) = 0;
    virtual void SetImportFlag2(bool flag) = 0;
    virtual void SetImportFlag3(bool flag) = 0;
    virtual void SetImportFlag4(bool flag) = 0;
    /// Adds `EPSItemFlag` bits; 0 clears them all.
    virtual void SetFlags(uint32_t bits) = 0;
    /// Which road the item is drawn on.
    virtual void SetDisplayMode(EPSDisplayMode mode) = 0;

    /// What the setters above stored.
    virtual XoRect GetBounds() const = 0;
    virtual XoReal GetResolution() const = 0;
    virtual bool GetImportFlag1() const = 0;
    virtual bool GetImportFlag2() const = 0;
    virtual bool GetImportFlag3() const = 0;
    virtual bool GetImportFlag4() const = 0;
    virtual uint32_t GetFlags() const = 0;
    virtual EPSDisplayMode GetDisplayMode() const = 0;

    /// Replaces the swatches that the item depends on by a copy of the list, or by an empty list; answers the new one.
    virtual const UIDList* SetDependentList(const UIDList* dependents) = 0;
    /// Appends a swatch that is not yet listed; nothing happens while there is no list.
    virtual void AddDependentUID(UID uid) = 0;
    /// The item's own list, or null.
    virtual const UIDList* GetDependentList() const = 0;
    /// Puts one swatch in the place of another, so that none is listed twice.
    virtual void ReplaceDependentUID(UID oldUID, UID newUID) = 0;

    /// The names of the CMYK custom colours of the item's tag table, then those of the RGB ones.
    virtual VqVector<XoString> GetCustomColorNames() const = 0;
    /// The name of the document's swatch for a custom colour; the name given when it has none.
    virtual XoString FindCustomColor(const XoString& name) const = 0;

    /// The four import flags together.
    EPSImportFlags GetImportFlags() const
    {
        return {GetImportFlag1(), GetImportFlag2(), GetImportFlag3(), GetImportFlag4()};
    }
    void SetImportFlags(const EPSImportFlags& flags)
    {
        SetImportFlag1(flags.readInkColors);
        SetImportFlag2(flags.reserved);
        SetImportFlag3(flags.readOPILinks);
        SetImportFlag4(flags.readPastHeader);
    }
};
