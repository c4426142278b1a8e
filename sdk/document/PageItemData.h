// The small things that a page item stores or tells about itself.
#pragma once

#include "sdk/document/DocumentID.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/objects/DataInterfaces.h"

using IFrameFlag = IData<bool, IID_IFRAMEFLAG.value>;
using IContentHandler = IData<ClassID, IID_ICONTENTHANDLER.value>;

/// Whether an item's children show only inside its outline.
inline bool ClipsChildren(const UIDRef& item)
{
    return GetData<IFrameFlag>(item) || GetData<IContentHandler>(item) == kClipContentHandler;
}

/// Whether the item must not be deleted.
using IDeletionLock = IData<bool, IID_IDELETIONLOCK.value>;

/// The quality at which a placed graphic is shown in a view that lets items choose.
struct DisplayOverride {
    enum Quality : int32_t { kAsView = -1, kFast = 0, kTypical = 1, kHigh = 2 };

    Quality quality = kAsView;

    void ReadWrite(IXoStream* stream);
};

using IDisplayOverride = IData<DisplayOverride, IID_IDISPLAYOVERRIDE.value>;

/// How a path is painted, and the colour of an image mask. Nothing is painted with no swatch.
struct GraphicStyle {
    UID fillSwatch;
    UID strokeSwatch;
    /// Percentages; a negative tint leaves the swatch as it is.
    XoReal fillTint = -1;
    XoReal strokeTint = -1;
    /// From the space of a gradient swatch to the item's inner coordinates.
    XoMatrix fillPlacement;
    XoMatrix strokePlacement;
    bool fillOverprint = false;
    bool strokeOverprint = false;
    bool evenOdd = false;
    XoReal lineWidth = 1;
    XoReal miterLimit = 10;
    /// As PostScript numbers them.
    int32_t lineCap = 0;
    int32_t lineJoin = 0;
    std::vector<XoReal> dashes;

    bool operator==(const GraphicStyle&) const = default;
    void ReadWrite(IXoStream* stream);
};

using IGraphicStyle = IData<GraphicStyle, IID_IGRAPHICSTYLE.value>;

/// The fonts of a placed graphic.
class IFontNames : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IFONTNAMES;

    /// The fonts that it uses and does not carry.
    virtual void GetNeededFontNames(VqVector<XoString>& names) = 0;
    /// The fonts that it carries.
    virtual void GetSuppliedFontNames(VqVector<XoString>& names) = 0;
    virtual void SetNeededFontNames(const VqVector<XoString>& names) = 0;
    virtual void SetSuppliedFontNames(const VqVector<XoString>& names) = 0;
};

/// Lets a copy of an item take over what the original has cached.
class ICopyableInMemoryCache : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICOPYABLEINMEMORYCACHE;

    virtual void CopyInMemoryCache(const IXoUnknown* other) = 0;
    virtual bool CanCopyInMemoryCache(const IXoUnknown* other) const = 0;
};

/// What a cache may assume about an item's drawing.
class ICacheHints : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICACHEHINTS;

    /// Whether the drawing changes with the view, so that it cannot be kept.
    virtual bool DependsOnView() const = 0;
    /// What it costs to draw the item again, and to keep its drawing; each from 0 to 10.
    virtual int32_t GetRebuildCost() const = 0;
    virtual int32_t GetMemoryCost() const = 0;
    /// Whether the drawing must be kept whatever it costs.
    virtual bool MustStayCached() const = 0;
};

class CCacheHints : public CXoUnknown<ICacheHints> {
public:
    CCacheHints(IControllingUnknown* boss, bool cacheable) : CXoUnknown(boss), fCacheable(cacheable) {}

    bool DependsOnView() const override { return !fCacheable; }

private:
    bool fCacheable;
};

/// What an item is called in the host's lists.
class IPageItemName : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPAGEITEMNAME;

    /// The name that the user gave; empty without one.
    virtual XoString GetPageItemName() const = 0;
    virtual XoString GetDefaultNameForObject() const = 0;
    virtual void SetPageItemName(const XoString& name) = 0;
    virtual bool CanBeRenamed() const = 0;
};

/// By default an item is called after its linked file, or "<graphic>".
class CPageItemName : public CXoUnknown<IPageItemName> {
public:
    using CXoUnknown::CXoUnknown;

    XoString GetPageItemName() const override { return fName; }
    XoString GetDefaultNameForObject() const override;
    void SetPageItemName(const XoString& name) override { SetIfChanged(fName, name); }
    bool CanBeRenamed() const override { return true; }
    void ReadWrite(IXoStream* stream) { fName.ReadWrite(stream); }

private:
    XoString fName;
};

/// The XMP packet of a placed file.
class IMetaData : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMETADATA;

    virtual const std::string& GetPacket() const = 0;
    virtual void SetPacket(const std::string& packet) = 0;
    /// Removes a property of the namespace with that prefix.
    virtual void RemoveProperty(std::string_view prefix, std::string_view name) = 0;
};

inline constexpr std::string_view kNS_xmp = "xmp";

/// On a placed graphic: the object that has its `IMetaData`, or none.
using IMetaDataRef = IData<UID, IID_IMETADATAREF.value>;

/// Keeps a record of what is imported into a document. The stand-in keeps none, so it does not offer this.
class IImportRecordUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIMPORTRECORDUTILS;

    virtual void ItemWillBeImported(const UIDRef& item) = 0;
    virtual void ItemsWillBeDeleted(const UIDList& items) = 0;
};

/// Tells the host's `IImportRecordUtils`, when it has them.
void RecordImportOf(const UIDRef& item);
