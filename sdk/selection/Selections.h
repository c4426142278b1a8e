// What suites ask of the selections that they are on.
#pragma once

#include "sdk/document/IHierarchy.h"
#include "sdk/objects/DataInterfaces.h"
#include "sdk/selection/SelectionID.h"

/// On the abstract selection.
class IConcreteSelections : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICONCRETESELECTIONS;

    /// That interface of each selection that is active now; null for one that lacks it.
    virtual std::vector<InterfacePtr<IXoUnknown>> QuerySuites(XoIID suite) const = 0;
};

/// On the abstract selection.
class IFallbackSelection : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IFALLBACKSELECTION;

    /// The selection that acts when no active one can: that of nothing selected.
    virtual InterfacePtr<IXoUnknown> QueryFallback() const = 0;
};

/// On the abstract selection and on that of nothing: the document of the view.
using ISelectedDocument = IData<IDataBase*, IID_ISELECTEDDOCUMENT.value>;

/// On the layout selection: the selected items.
using ILayoutTarget = IData<UIDList, IID_ILAYOUTTARGET.value>;

/// Tells the host's kinds of item apart.
class IItemKindUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IITEMKINDUTILS;

    /// False for null.
    virtual bool IsQRCode(const IHierarchy* item) const = 0;
};
