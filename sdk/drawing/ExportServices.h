// Services of a host that exports to formats with structure. The stand-in has none of these.
#pragma once

#include "sdk/drawing/IGraphicsPort.h"

#include <memory>

/// Collects the description of a named group of drawing.
class GroupInstaller {
public:
    /// How the description counts its references to a record.
    struct RecordProcs {
        void (*addRef)(void* record);
        void (*release)(void* record);
    };

    virtual ~GroupInstaller() = default;
    virtual void Register(const char* name, void* record, const RecordProcs& procs) = 0;
    /// The engine dictionary for `IGraphicsPort::BeginGroup`; it stays the installer's.
    virtual NEXContainerHandle GetDescription() const = 0;
};

/// A utility of exporters that take placed graphics as rasters.
class IRasterExportUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IRASTEREXPORTUTILS;

    virtual std::unique_ptr<GroupInstaller> NewGroupInstaller() = 0;
    virtual bool AcceptsGroups(const IGraphicsPort* port) const = 0;
    /// The engine colour space for the item's raster, without a new reference; null for plain RGB.
    virtual NEXContainerHandle GetRasterColorSpace(const UIDRef& item) const = 0;
};

/// A utility: marks drawing for the structure of a tagged export.
class IStructureTagUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISTRUCTURETAGUTILS;

    virtual void BeginTag(IGraphicsPort* port, UID item, uint32_t tag) = 0;
    virtual void EndTag(IGraphicsPort* port, UID item, uint32_t tag) = 0;
};

/// On the session: the font sets in which an exporter looks for the fonts of display lists.
class IFontSetRegistry : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IFONTSETREGISTRY;

    virtual void Publish(NEXContainerHandle fontSet) = 0;
};
