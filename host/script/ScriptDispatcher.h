#pragma once

#include "sdk/script/ScriptData.h"

#include <string>

/// The outcome of a request.
struct ScriptResult {
    ErrorCode error = kSuccess;
    /// What to tell the user after an error.
    std::string message = {};
    /// Empty when nothing was handed back.
    ScriptData value = {};
};

/// Values by property or argument, in the order in which they were given.
using ScriptArguments = std::vector<std::pair<ScriptID, ScriptData>>;

/// The script object of the application.
InterfacePtr<IScript> QueryApplicationScript();

/// The object that a request goes to: a script object, or a stored object that has one.
struct ScriptTarget : InterfacePtr<IScript> {
    ScriptTarget(const InterfacePtr<IScript>& object) : InterfacePtr(object) {}
    ScriptTarget(const UIDRef& object) : InterfacePtr(object) {}
};

/// Takes requests to the providers that the element tables name. A request that changes something is one undo step, and
/// changes nothing when it fails. An error is reported in the result alone: the global error stays as it was.
class ScriptDispatcher {
public:
    explicit ScriptDispatcher(const RequestContext& context = {}) : fContext(context) {}

    ScriptResult Get(const ScriptTarget& target, ScriptID property) const;
    ScriptResult Set(const ScriptTarget& target, ScriptID property, const ScriptData& value) const;
    /// Sets several properties in one request.
    ScriptResult Set(const ScriptTarget& target, const ScriptArguments& values) const;
    ScriptResult Call(const ScriptTarget& target, ScriptID method, const ScriptArguments& arguments = {}) const;

    /// Makes a new object of `type` under `parent`.
    ScriptResult Create(const ScriptTarget& parent, ScriptID type, const ScriptArguments& arguments = {}) const;
    /// One object of a collection.
    ScriptResult GetElement(const ScriptTarget& parent, ScriptID type, int32_t index) const;
    /// A whole collection; empty when it cannot be listed.
    ScriptList GetElements(const ScriptTarget& parent, ScriptID type) const;

private:
    RequestContext fContext;
};
