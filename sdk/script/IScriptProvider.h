#pragma once

#include "sdk/script/IScriptRequestData.h"

/// Serves the properties, methods and collections that the element tables assign to its boss. The host makes each
/// provider once for the session, and runs a set or a method in one sequence, which an error takes back.
class IScriptProvider : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISCRIPTPROVIDER;

    /// For `kCreateMethod` the target is the parent of the new object.
    virtual ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* target) = 0;
    /// Gets or sets one property, as the request says.
    virtual ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) = 0;
    /// These surround each `AccessProperty`; the second is called after a failed access too.
    virtual ErrorCode PreAccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) = 0;
    virtual ErrorCode PostAccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) = 0;
    /// Called once when a request has accessed all its properties of one object.
    virtual ErrorCode PostAccessProperties(IScriptRequestData* request, IScript* target) = 0;

    /// The collection of the provider's objects under `parent`.
    virtual int32_t GetNumObjects(const IScriptRequestData* request, IScript* parent) = 0;
    virtual ErrorCode AppendNthObject(const IScriptRequestData* request, IScript* parent, int32_t n,
                                      ScriptList& objects) = 0;
    virtual ErrorCode AppendAllObjects(const IScriptRequestData* request, IScript* parent, ScriptList& objects) = 0;
};

/// A provider that knows no property and no method, and whose collection is empty.
class CScriptProvider : public CXoUnknown<IScriptProvider> {
public:
    using CXoUnknown::CXoUnknown;

    ErrorCode HandleMethod(ScriptID, IScriptRequestData*, IScript*) override { return kUnknownScriptElementError; }
    ErrorCode AccessProperty(ScriptID, IScriptRequestData*, IScript*) override { return kUnknownScriptElementError; }
    ErrorCode PreAccessProperty(ScriptID, IScriptRequestData*, IScript*) override { return kSuccess; }
    ErrorCode PostAccessProperty(ScriptID, IScriptRequestData*, IScript*) override { return kSuccess; }
    ErrorCode PostAccessProperties(IScriptRequestData*, IScript*) override { return kSuccess; }

    int32_t GetNumObjects(const IScriptRequestData*, IScript*) override { return 0; }
    ErrorCode AppendNthObject(const IScriptRequestData*, IScript*, int32_t, ScriptList&) override { return kFailure; }
    ErrorCode AppendAllObjects(const IScriptRequestData*, IScript*, ScriptList&) override { return kSuccess; }
};

/// The provider of a type of object. It lists the whole collection through `GetNumObjects` and `AppendNthObject`.
class RepresentScriptProvider : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;

    ErrorCode AppendAllObjects(const IScriptRequestData* request, IScript* parent, ScriptList& objects) override;
};

/// The provider of a preference object: a proxy without data of its own, which a property of its parent gives.
class PrefsScriptProvider : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;

    /// Serves the property that `DefinePreference` named.
    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override;

protected:
    /// Makes `property` of objects of the type `parent` give an object of `type`.
    void DefinePreference(ScriptID type, ScriptID property, ScriptID parent);

private:
    ScriptID fType = 0;
    ScriptID fProperty = 0;
    ScriptID fParent = 0;
};
