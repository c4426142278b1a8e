#include "host/core/BossTable.h"
#include "sdk/document/IDocument.h"
#include "sdk/script/IScriptUtils.h"
#include "sdk/swatches/ISwatchUtils.h"

namespace {

// A script object whose type and parent are told to it rather than derived from a document. Until
// Set has been called its type is 0 and its parent is null.
class ProxyScript final : public CScript {
public:
    using CScript::CScript;

    void Set(ScriptID type, IScript* parent)
    {
        fType = type;
        fParent = InterfacePtr<IScript>::Share(parent);
    }

    ScriptID GetObjectType() const override { return fType; }

    // Replaces the walk through the document hierarchy in CScript: the parent is the one passed to
    // Set.
    InterfacePtr<IXoUnknown> QueryParent(XoIID iid, const RequestContext&) const override
    {
        return InterfacePtr<IXoUnknown>(fParent, iid);
    }

private:
    ScriptID fType = 0;
    InterfacePtr<IScript> fParent;
};

class HostScriptUtils final : public CXoUnknown<IScriptUtils> {
public:
    using CXoUnknown::CXoUnknown;

    bool RestoresStoredData(const RequestContext& context) const override { return context.restoresStoredData; }
    bool MayChangeImportOptions(const RequestContext& context) const override
    {
        // The comparison is strict: a request of exactly kFirstScriptVersion gets false unless it
        // restores stored data.
        return context.restoresStoredData || context.version > kFirstScriptVersion;
    }
    bool CarriesStreams(const RequestContext& context) const override { return context.carriesStreams; }

    UIDRef GetWorkspace(const IScript* object) const override
    {
        const InterfacePtr<IDocument> document = QueryDocument(GetDataBase(object));
        return document ? document->GetDocWorkSpace() : UIDRef();
    }

    InterfacePtr<IScript> CreateProxy(ScriptID type, IScript* parent) const override
    {
        InterfacePtr<IScript> proxy = CreateObject<IScript>(kProxyScriptBoss);
        // The cast is valid because kBosses binds this boss's IID_ISCRIPT to ProxyScript. Binding
        // another class there would break it.
        static_cast<ProxyScript*>(proxy.get())->Set(type, parent);
        return proxy;
    }

    InterfacePtr<IScriptRunner> QueryScriptRunner(const PWFile& script) const override
    {
        // Any other extension has no runner and gives null.
        return script.GetExtension() == "pwjs" ? CreateObject<IScriptRunner>(kJavaScriptRunnerBoss) : nullptr;
    }
};

class ScriptErrorUtils final : public CXoUnknown<IScriptErrorUtils> {
public:
    using CXoUnknown::CXoUnknown;

    ErrorCode ReportMissing(IScriptRequestData* request, ScriptID id) const override
    {
        return ReportInvalid(request, id, kMissingScriptValueError);
    }

    // The other two reports end here. It records which ID was at fault and hands the error
    // straight back, so a provider can report and return in one statement.
    ErrorCode ReportInvalid(IScriptRequestData* request, ScriptID id, ErrorCode error) const override
    {
        request->SetErrorSubject(id);
        return error;
    }

    ErrorCode ReportReadOnly(IScriptRequestData* request, ScriptID id) const override
    {
        return ReportInvalid(request, id, kReadOnlyScriptError);
    }
};

class SwatchScriptUtils final : public CXoUnknown<ISwatchScriptUtils> {
public:
    using CXoUnknown::CXoUnknown;

    // Accepts a swatch by name or as an object, and tries the name first.
    UID GetSwatch(IDataBase* database, const ScriptData& value) const override
    {
        XoString name;
        if (value.GetXoString(&name) == kSuccess)
            return UtilsBoss::QueryUtils<ISwatchUtils>()->FindSwatch(database, name);
        const InterfacePtr<IScript> object = value.QueryObject();
        // A UID has meaning only within its own database, so a swatch object from another document
        // gives kInvalidUID. The interface test comes first, so only a swatch gets as far as the
        // database comparison.
        return HasInterface(object, IID_ISWATCHINFO) && GetDataBase(object) == database ? GetUID(object) : kInvalidUID;
    }
};

HOST_IMPLEMENTATION(ProxyScript);
HOST_IMPLEMENTATION(HostScriptUtils);
HOST_IMPLEMENTATION(ScriptErrorUtils);
HOST_IMPLEMENTATION(SwatchScriptUtils);

const BossTable kBosses{
    Boss(kProxyScriptBoss, {{IID_ISCRIPT, Host("ProxyScript")}}),
    AddTo(kUtilsBoss, {{IID_ISCRIPTUTILS, Host("HostScriptUtils")},
                       {IID_ISCRIPTERRORUTILS, Host("ScriptErrorUtils")},
                       {IID_ISWATCHSCRIPTUTILS, Host("SwatchScriptUtils")}}),
};

} // namespace
