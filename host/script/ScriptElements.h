// host/script is the stand-in's scripting framework: the tables of script elements, the host's own script objects and
// utilities, and the dispatcher that takes a request to its provider.
#pragma once

#include "sdk/script/IScript.h"

#include <string>
#include <string_view>

/// A type of object.
struct ScriptObject {
    ScriptID id = 0;
    const char* name = "";
    /// The type whose properties and methods it has too.
    ScriptID base = 0;
    /// The page items of this class are of this type, and need no `IScript` of their own.
    ClassID boss = {};
    /// The types that have a collection of these objects, and the provider that lists and creates them.
    std::vector<ScriptID> parents = {};
    ClassID provider = {};
};

enum class ScriptType { kBoolean, kInteger, kReal, kString, kEnumeration, kNumbers, kSwatch, kStream, kPreferences };

struct ScriptEnumerator {
    ScriptID id;
    const char* name;
};

struct ScriptProperty {
    ScriptID id;
    const char* name;
    ScriptType type;
    std::vector<ScriptEnumerator> enumerators = {};
};

struct ScriptMethod {
    ScriptID id;
    const char* name;
};

/// What one provider adds to some types of object.
struct ScriptMembers {
    ClassID provider;
    std::vector<ScriptID> owners;
    std::vector<ScriptProperty> properties = {};
    std::vector<ScriptMethod> methods = {};
};

/// A static table of script elements; the tables stand in resources/script.
struct ScriptTable {
    ScriptTable(std::initializer_list<ScriptObject> objects, std::initializer_list<ScriptMembers> members);
};

/// A property or a method of an object, with the boss of its provider.
template <class Element>
struct Provided {
    const Element* element = nullptr;
    ClassID provider;
};

namespace ScriptElements {

/// Null when the tables have no such type.
const ScriptObject* FindObject(ScriptID type);
const ScriptObject* FindObject(ClassID boss);
/// Whether `type` is `base` or derived from it.
bool IsKindOf(ScriptID type, ScriptID base);

/// What objects of a type have, the inherited included.
std::vector<Provided<ScriptProperty>> GetProperties(ScriptID type);
std::vector<Provided<ScriptMethod>> GetMethods(ScriptID type);
std::vector<const ScriptObject*> GetCollections(ScriptID type);

/// The four characters of a code.
std::string Spell(ScriptID id);

/// Whether `word` is the element's code or its readable name. In a name, case and what is no letter or digit do not
/// count: "first name" is also "firstName" and "first-name".
bool IsNamed(ScriptID id, std::string_view name, std::string_view word);

} // namespace ScriptElements
