#pragma once

#include "components/pageitems/svg/MathML/MathMLID.h"
#include "sdk/objects/IXoUnknown.h"

/// A preference of the session: two settings whose meaning is left to those who read them.
class IMathExprPrefs : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHEXPRPREFS;

    virtual bool GetFlag1() const = 0;
    virtual void SetFlag1(bool on) = 0;
    virtual bool GetFlag2() const = 0;
    virtual void SetFlag2(bool on) = 0;
    virtual void CopyFrom(const IMathExprPrefs* other) = 0;
};

/// A preference of the session: the formats to which math items are exported as MathML.
class IMathMLExportPrefs : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHMLEXPORTPREFS;

    virtual void SetEPubExport(bool on) = 0;
    virtual bool GetEPubExport() const = 0;
    virtual void SetHTMLExport(bool on) = 0;
    virtual bool GetHTMLExport() const = 0;
};

namespace Facade {

/// A utility that reads both kinds of preference, and changes them by command.
class IMathExprPrefsFacade : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHEXPRPREFSFACADE;

    virtual bool GetFlag1() const = 0;
    virtual ErrorCode SetFlag1(bool on) = 0;
    virtual bool GetFlag2() const = 0;
    virtual ErrorCode SetFlag2(bool on) = 0;
    virtual ErrorCode SetHTMLExport(bool on) = 0;
    virtual ErrorCode SetEPubExport(bool on) = 0;
    virtual bool GetHTMLExport() const = 0;
    virtual bool GetEPubExport() const = 0;
};

} // namespace Facade
