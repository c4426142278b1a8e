// The small questions that math items put to the rest of the host.
#pragma once

#include "sdk/math/MathID.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/Geometry.h"

class IItemEditCheck : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IITEMEDITCHECK;

    /// Whether the object is a page item that may be changed.
    virtual bool CanEdit(const UIDRef& item) const = 0;
    /// Whether the host lists the item among the math expressions.
    virtual bool IsMathExpression(const UIDRef& item) const = 0;
    virtual bool IsPlacedPage(const UIDRef& item) const = 0;
};

/// A preference. The stand-in measures in PostScript points only, so it does not offer this.
class IUnitPrefs : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IUNITPREFS;

    virtual XoReal GetPointsPerInch() const = 0;
};

/// On a page: its picture in the list of pages. The stand-in shows none, so it does not offer this or the next.
class IPageThumbnail : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IPAGETHUMBNAIL;

    virtual void Invalidate() = 0;
};

/// On a document: the pages that views have to draw again.
class IChangedPageList : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICHANGEDPAGELIST;

    virtual void AddPage(UID page) = 0;
};
