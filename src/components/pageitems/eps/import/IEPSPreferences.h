#pragma once

#include "components/pageitems/eps/EPSID.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/Geometry.h"

/// The values of the EPS import preferences. They are stored, and no two preferences share one.
enum EPSPreference : int32_t {
    /// In command data: leave the preference as it is.
    kEPSPrefUnchanged = 0,

    // The place mode.
    kEPSPlaceAsItem = 1,
    kEPSPlaceAsPieces = 2,

    // Import options 1 to 4.
    kEPSReadInkColors = 3,
    kEPSIgnoreInkColors = 4,
    kEPSReservedOptionOn = 5,
    kEPSReservedOptionOff = 6,
    kEPSReadOPILinks = 7,
    kEPSIgnoreOPILinks = 8,
    kEPSApplyClipPath = 9,
    kEPSIgnoreClipPath = 10,

    // The proxy mode: no preview, the file's own when it has one, or always a rendered one.
    kEPSProxyNever = 11,
    kEPSProxyAsNeeded = 12,
    kEPSProxyAlways = 13,
};

/// How EPS files are imported; a session preference, changed through `kSetEPSPrefsCmdBoss`. A setter ignores a value
/// that is not one of its own.
class IEPSPreferences : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IEPSPREFERENCES;

    /// Only `kEPSPlaceAsItem` is accepted.
    virtual void SetPlaceMode(EPSPreference mode) = 0;
    /// Options 1 to 3 become the first three `EPSImportFlags` of a new item; option 4 is its clipping path.
    virtual void SetImportOption1(EPSPreference option) = 0;
    virtual void SetImportOption2(EPSPreference option) = 0;
    virtual void SetImportOption3(EPSPreference option) = 0;
    virtual void SetImportOption4(EPSPreference option) = 0;
    /// The pixels per inch of a rendered proxy; finite and positive.
    virtual void SetProxyResolution(XoReal resolution) = 0;
    virtual void SetProxyMode(EPSPreference mode) = 0;

    /// What the setters above stored.
    virtual EPSPreference GetPlaceMode() const = 0;
    virtual EPSPreference GetImportOption1() const = 0;
    virtual EPSPreference GetImportOption2() const = 0;
    virtual EPSPreference GetImportOption3() const = 0;
    virtual EPSPreference GetImportOption4() const = 0;
    virtual XoReal GetProxyResolution() const = 0;
    virtual EPSPreference GetProxyMode() const = 0;
};
