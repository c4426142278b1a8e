#pragma once

#include "sdk/script/ScriptData.h"

/// One request of a script: the get or the set of properties, or the call of a method. It lasts for that call.
class IScriptRequestData {
public:
    virtual bool IsPropertyGet() const = 0;
    virtual bool IsPropertySet() const = 0;
    virtual const RequestContext& GetRequestContext() const = 0;
    /// The type of object that is being listed or created; 0 in other requests.
    virtual ScriptID GetDesiredType() const = 0;

    /// The value given for a property or an argument; `kMissingScriptValueError` when there is none.
    virtual ErrorCode ExtractRequestData(ScriptID id, ScriptData* value) const = 0;
    /// Extracts and converts in one step: `request->Extract(id, &ScriptData::GetBoolean, &flag)`.
    template <class Value>
    ErrorCode Extract(ScriptID id, ErrorCode (ScriptData::*convert)(Value*) const, Value* value) const
    {
        ScriptData data;
        const ErrorCode error = ExtractRequestData(id, &data);
        return error != kSuccess ? error : (data.*convert)(value);
    }

    /// Hands the value of a property, or the result of a method, back to the script.
    virtual void AppendReturnData(IScript* target, ScriptID id, const ScriptData& value) = 0;
    /// Names the property or argument that the request failed on. Providers use `IScriptErrorUtils`.
    virtual void SetErrorSubject(ScriptID id) = 0;

protected:
    ~IScriptRequestData() = default;
};
