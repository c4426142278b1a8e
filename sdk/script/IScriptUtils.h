#pragma once

#include "sdk/script/IScriptRequestData.h"
#include "sdk/script/IScriptRunner.h"
#include "sdk/session/ISession.h"

class IScriptUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISCRIPTUTILS;

    /// Whether the sender rebuilds items from stored data, and so may write what users cannot.
    virtual bool RestoresStoredData(const RequestContext& context) const = 0;
    /// Whether the sender may change the options that a placed item was imported with. The first version of the
    /// scripting model could only read them.
    virtual bool MayChangeImportOptions(const RequestContext& context) const = 0;
    /// Whether the sender can give and take values that are streams.
    virtual bool CarriesStreams(const RequestContext& context) const = 0;
    /// The workspace of the object's document; null for an object of no document.
    virtual UIDRef GetWorkspace(const IScript* object) const = 0;
    /// An object that has only a type and a parent.
    virtual InterfacePtr<IScript> CreateProxy(ScriptID type, IScript* parent) const = 0;
    /// The runner for the language of a script file, or null.
    virtual InterfacePtr<IScriptRunner> QueryScriptRunner(const PWFile& script) const = 0;
};

/// Each operation records on the request which property or argument failed, and answers the error to return.
class IScriptErrorUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISCRIPTERRORUTILS;

    virtual ErrorCode ReportMissing(IScriptRequestData* request, ScriptID id) const = 0;
    virtual ErrorCode ReportInvalid(IScriptRequestData* request, ScriptID id,
                                    ErrorCode error = kInvalidScriptValueError) const = 0;
    virtual ErrorCode ReportReadOnly(IScriptRequestData* request, ScriptID id) const = 0;
};

class ISwatchScriptUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISWATCHSCRIPTUTILS;

    /// The swatch of `database` that a value is or names; none when there is no such swatch.
    virtual UID GetSwatch(IDataBase* database, const ScriptData& value) const = 0;
};

/// The first two, which a host that sends requests always has.
inline InterfacePtr<IScriptUtils> ScriptUtils()
{
    return UtilsBoss::QueryUtils<IScriptUtils>();
}

inline InterfacePtr<IScriptErrorUtils> ScriptErrors()
{
    return UtilsBoss::QueryUtils<IScriptErrorUtils>();
}
