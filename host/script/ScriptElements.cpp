#include "host/script/ScriptElements.h"

#include <algorithm>
#include <deque>

namespace {

struct Tables {
    std::deque<ScriptObject> objects;
    std::deque<ScriptMembers> members;
};

Tables& AllTables()
{
    static Tables tables;
    return tables;
}

template <class Key>
const ScriptObject* FindObjectBy(Key ScriptObject::*field, Key key)
{
    for (const ScriptObject& object : AllTables().objects)
        if (key && object.*field == key)
            return &object;
    return nullptr;
}

bool IsKindOfAny(ScriptID type, const std::vector<ScriptID>& bases)
{
    return std::any_of(bases.begin(), bases.end(),
                       [type](ScriptID base) { return ScriptElements::IsKindOf(type, base); });
}

template <class Element>
std::vector<Provided<Element>> GetMembers(ScriptID type, std::vector<Element> ScriptMembers::*list)
{
    std::vector<Provided<Element>> found;
    for (const ScriptMembers& members : AllTables().members)
        if (IsKindOfAny(type, members.owners))
            for (const Element& element : members.*list)
                found.push_back({&element, members.provider});
    return found;
}

std::string Fold(std::string_view name)
{
    std::string folded;
    for (const unsigned char letter : name)
        if (std::isalnum(letter))
            folded += static_cast<char>(std::tolower(letter));
    return folded;
}

} // namespace

ScriptTable::ScriptTable(std::initializer_list<ScriptObject> objects, std::initializer_list<ScriptMembers> members)
{
    Tables& all = AllTables();
    all.objects.insert(all.objects.end(), objects);
    all.members.insert(all.members.end(), members);
}

namespace ScriptElements {

const ScriptObject* FindObject(ScriptID type)
{
    return FindObjectBy(&ScriptObject::id, type);
}

const ScriptObject* FindObject(ClassID boss)
{
    return FindObjectBy(&ScriptObject::boss, boss);
}

bool IsKindOf(ScriptID type, ScriptID base)
{
    if (type == base)
        return true;
    const ScriptObject* object = FindObject(type);
    return object && object->base && IsKindOf(object->base, base);
}

std::vector<Provided<ScriptProperty>> GetProperties(ScriptID type)
{
    return GetMembers(type, &ScriptMembers::properties);
}

std::vector<Provided<ScriptMethod>> GetMethods(ScriptID type)
{
    return GetMembers(type, &ScriptMembers::methods);
}

std::vector<const ScriptObject*> GetCollections(ScriptID type)
{
    std::vector<const ScriptObject*> found;
    for (const ScriptObject& object : AllTables().objects)
        if (IsKindOfAny(type, object.parents))
            found.push_back(&object);
    return found;
}

std::string Spell(ScriptID id)
{
    return {char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
}

bool IsNamed(ScriptID id, std::string_view name, std::string_view word)
{
    return word == Spell(id) || Fold(word) == Fold(name);
}

} // namespace ScriptElements
