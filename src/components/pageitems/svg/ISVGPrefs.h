// The plug-in only keeps these settings; their meaning is the host's. A mode is 0, 1 or 2, and others are ignored.
#pragma once

#include "components/pageitems/svg/SVGID.h"
#include "sdk/objects/IXoUnknown.h"

/// On a document.
class ISVGDocPrefs : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISVGDOCPREFS;

    virtual void SetMode(int32_t mode) = 0;
    virtual int32_t GetMode() const = 0;
    /// Whether newly placed items take the mode as their `ISVGAttributes`.
    virtual void SetFlag(bool flag) = 0;
    virtual bool GetFlag() const = 0;
};

/// Preferences of the session, and the data of `kSetSVGImportPrefsCmdBoss`.
class ISVGImportPrefs : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISVGIMPORTPREFS;

    virtual bool GetFlag() const = 0;
    virtual void SetFlag(bool flag) = 0;
    virtual void SetMode(int32_t mode) = 0;
    virtual int32_t GetMode() const = 0;
    /// Takes the other's mode and flag.
    virtual void CopyFrom(const ISVGImportPrefs* other) = 0;
};
