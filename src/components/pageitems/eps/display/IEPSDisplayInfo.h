// eps/display draws EPS, PICT and WMF items, and is the base of every shape that keeps a display list.
#pragma once

#include "components/pageitems/eps/EPSID.h"
#include "sdk/engine/EngineHandle.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/Geometry.h"

class CTDXDisplayList;

/// The resolution at which display lists are built, whatever the view.
inline constexpr XoReal kDisplayListResolution = 600;

/// An item's display cache, which is not stored. It keeps a reference of its own to each engine object that it is
/// given, and adds none to the handles that it answers.
class IEPSDisplayInfo : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IEPSDISPLAYINFO;

    /// Keeps the port that recorded the item's drawing; null empties the cache.
    virtual void SetDisplayListPort(NEXContainerHandle port, bool portFlag = false) = 0;
    /// Keeps a finished list. The cache is emptied first when it holds another.
    virtual void SetDisplayList(const CTDXDisplayList& list) = 0;
    virtual void SetFontSet(NEXContainerHandle fontSet) = 0;
    virtual void SetResolution(XoReal resolution) = 0;
    /// Whether the list was parsed for separate plates.
    virtual void SetParseFlag(bool flag) = 0;
    /// A number for the item's shape to use as it likes.
    virtual void SetUserValue(int32_t value) = 0;
    /// Whether the list relies on the host's image cache: the opposite of the port's `kRetainedDrawingOption`.
    virtual void SetBuildVariant(bool variant) = 0;

    virtual NEXContainerHandle GetDisplayListPort() const = 0;
    virtual CTDXDisplayList GetDisplayList() const = 0;
    virtual NEXContainerHandle GetFontSet() const = 0;
    virtual XoReal GetResolution() const = 0;
    virtual bool GetParseFlag() const = 0;
    virtual bool GetPortFlag() const = 0;
    virtual int32_t GetUserValue() const = 0;
    virtual bool GetBuildVariant() const = 0;

    /// Shares another item's cached drawing; nothing happens for null. The build variant is not copied.
    virtual void CopyFrom(const IEPSDisplayInfo* other) = 0;
};
