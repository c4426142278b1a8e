/*
 * Carries one script call: the caller fills in the kind, context and arguments, providers read
 * them through the interface, and the caller then collects the returned value and the error
 * subject.
 */
#pragma once

#include "host/script/ScriptDispatcher.h"
#include "sdk/script/IScriptRequestData.h"

/// The values that a request brings to its providers, and what they leave in it.
class ScriptRequest final : public IScriptRequestData {
public:
    // A method call has no query of its own; it is the case in which both IsPropertyGet and
    // IsPropertySet are false.
    enum Kind { kGet, kSet, kMethod };

    ScriptRequest(Kind kind, const RequestContext& context, ScriptArguments values = {}, ScriptID desiredType = 0)
        : fKind(kind), fContext(context), fValues(std::move(values)), fDesiredType(desiredType)
    {
    }

    bool IsPropertyGet() const override { return fKind == kGet; }
    bool IsPropertySet() const override { return fKind == kSet; }
    const RequestContext& GetRequestContext() const override { return fContext; }
    ScriptID GetDesiredType() const override { return fDesiredType; }

    // Searches in the order given, so the first of two arguments with the same ID wins. When the
    // ID is absent, the caller's value is left untouched.
    ErrorCode ExtractRequestData(ScriptID id, ScriptData* value) const override
    {
        for (const auto& [given, data] : fValues) {
            if (given == id) {
                *value = data;
                return kSuccess;
            }
        }
        return kMissingScriptValueError;
    }

    /// A request here has one target, and asks for one value.
    void AppendReturnData(IScript*, ScriptID, const ScriptData& value) override { fReturned = value; }
    void SetErrorSubject(ScriptID id) override { fErrorSubject = id; }

    const ScriptData& GetReturned() const { return fReturned; }
    ScriptID GetErrorSubject() const { return fErrorSubject; }

private:
    Kind fKind;
    // Held by value, so the request does not depend on how long the caller's context lives.
    RequestContext fContext;
    ScriptArguments fValues;
    ScriptID fDesiredType;
    // Stays a default value if no provider appends one; a later append replaces an earlier one.
    ScriptData fReturned;
    ScriptID fErrorSubject = 0;
};
