#pragma once

#include "sdk/objects/CXoUnknown.h"
#include "sdk/script/ScriptID.h"

/// The versions of the scripting model that a request can ask for.
enum ScriptVersion : int32_t { kFirstScriptVersion = 1, kQV2ScriptVersion = 2 };

/// Who sends a request. Providers have `IScriptUtils` judge it.
struct RequestContext {
    /// The sender rebuilds items from stored data, as the math panel does, rather than editing them as a user would.
    bool restoresStoredData = false;
    /// The sender can give and take values that are streams.
    bool carriesStreams = true;
    ScriptVersion version = kQV2ScriptVersion;
};

/// An object as scripts see it. The application, documents, pages, layers, page items and swatches all have it.
class IScript : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISCRIPT;

    virtual ScriptID GetObjectType() const = 0;
    /// Whether the object is of that type, or of one derived from it.
    virtual bool IsObjectType(ScriptID type, const RequestContext& context) const = 0;
    /// An interface of the object that this one belongs to, or null.
    virtual InterfacePtr<IXoUnknown> QueryParent(XoIID iid, const RequestContext& context) const = 0;
};

using ScriptList = std::vector<InterfacePtr<IScript>>;

/// The base of script objects. A stored object belongs to its parent in the hierarchy, else to its document; a document
/// belongs to the application.
class CScript : public CXoUnknown<IScript> {
public:
    using CXoUnknown::CXoUnknown;

    bool IsObjectType(ScriptID type, const RequestContext& context) const override;
    InterfacePtr<IXoUnknown> QueryParent(XoIID iid, const RequestContext& context) const override;
};
