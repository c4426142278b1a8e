#include "host/script/PropertySearch.h"

#include "host/core/DataBase.h"
#include "host/script/ScriptDispatcher.h"

#include <fmt/format.h>

#include <set>

namespace {

/// Appends the preference objects of an object and, when it is a page item, the objects of its collections.
void AppendInnerObjects(const InterfacePtr<IScript>& object, ScriptList& inner)
{
    const ScriptDispatcher dispatcher;
    for (const auto& member : ScriptElements::GetProperties(object->GetObjectType())) {
        if (member.element->type != ScriptType::kPreferences)
            continue;
        if (const auto preferences = dispatcher.Get(object, member.element->id).value.QueryObject())
            inner.push_back(preferences);
    }
    if (!object->IsObjectType(kPageItemObject, {}))
        return;
    for (const ScriptObject* collection : ScriptElements::GetCollections(object->GetObjectType()))
        for (const InterfacePtr<IScript>& element : dispatcher.GetElements(object, collection->id))
            inner.push_back(element);
}

/// The properties of `start` and of all inside it, a list for each depth.
std::vector<std::vector<ObjectProperty>> ListProperties(const InterfacePtr<IScript>& start)
{
    std::vector<std::vector<ObjectProperty>> depths;
    // An item can be in several collections.
    std::set<InterfacePtr<IScript>, std::less<const IScript*>> seen;
    for (ScriptList objects{start}; !objects.empty();) {
        std::vector<ObjectProperty>& properties = depths.emplace_back();
        for (const InterfacePtr<IScript>& object : std::exchange(objects, {})) {
            if (!seen.insert(object).second)
                continue;
            for (const auto& member : ScriptElements::GetProperties(object->GetObjectType()))
                properties.push_back({object, member.element});
            AppendInnerObjects(object, objects);
        }
    }
    return depths;
}

} // namespace

ObjectProperty FindProperty(const InterfacePtr<IScript>& start, std::string_view word)
{
    std::set<std::string> others;
    for (const std::vector<ObjectProperty>& properties : ListProperties(start)) {
        std::vector<ObjectProperty> found;
        for (const ObjectProperty& candidate : properties) {
            const ScriptProperty& property = *candidate.property;
            if (ScriptElements::IsNamed(property.id, property.name, word))
                found.push_back(candidate);
            else
                others.insert(fmt::format("{} ({})", property.name, ScriptElements::Spell(property.id)));
        }
        if (found.size() > 1)
            throw HostError(fmt::format("Several objects in it have the property \"{}\"; name one of them.", word));
        if (!found.empty())
            return found.front();
    }
    const std::string choice = others.empty() ? "none" : fmt::to_string(fmt::join(others, ", "));
    throw HostError(fmt::format("There is no property \"{}\". This object has: {}.", word, choice));
}
