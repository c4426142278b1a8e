/*
 * Collects boss rows and implementations from static tables and plug-ins, and joins them into
 * classes on demand. FindClass resolves a class through its bases and caches the result, sorted by
 * interface ID. Register and Unregister then keep the function pointers in cached classes up to
 * date, so implementations may come before or after the classes that name them. FindFaults checks
 * the tables as a whole, which the lookups do not.
 */
#include "host/core/ClassRegistry.h"

#include "sdk/objects/CXoUnknown.h"

#include <algorithm>
#include <fmt/core.h>

BossTable::BossTable(std::initializer_list<BossRows> bosses)
{
    for (const BossRows& rows : bosses)
        ClassRegistry::Instance().AddRows(rows);
}

HostImplementation::HostImplementation(std::string_view name, const ImplementationFunctions& functions)
{
    ClassRegistry::Instance().Register(PluginID(), Host(name), functions);
}

// Recursive because FindClass calls itself for the base while it holds the lock, and because a
// create function may query further implementations.
std::recursive_mutex& ObjectModelMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// A binary search, which relies on the order that FindClass gives the interfaces. The index also
// picks the slot in a BossObject.
int BossClass::Find(XoIID iid) const
{
    const auto found = std::lower_bound(interfaces.begin(), interfaces.end(), iid,
                                        [](const Interface& row, XoIID wanted) { return row.iid < wanted; });
    return found != interfaces.end() && found->iid == iid ? static_cast<int>(found - interfaces.begin()) : -1;
}

// Made on first use, so static tables and registrations can reach it whatever order their files
// are initialised in.
ClassRegistry& ClassRegistry::Instance()
{
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::Register(PluginID owner, ImplementationID id, const ImplementationFunctions& functions)
{
    const auto [entry, added] = fImplementations.try_emplace(id, Registered{owner, functions});
    // Registering the same create function again is harmless and leaves the first entry with its
    // owner; a different one under the same ID throws.
    if (!added && entry->second.functions.create != functions.create)
        throw std::logic_error(fmt::format("Two classes claim implementation {:#x}.", id.value));
    for (auto& [classID, boss] : fClasses)
        for (BossClass::Interface& row : boss.interfaces)
            if (row.implementation == id)
                row.functions = &entry->second.functions;
}

void ClassRegistry::Unregister(PluginID owner)
{
    std::erase_if(fImplementations, [owner](const auto& entry) { return entry.second.owner == owner; });
    for (auto& [classID, boss] : fClasses)
        for (BossClass::Interface& row : boss.interfaces)
            if (!fImplementations.contains(row.implementation))
                row.functions = nullptr;
}

const BossClass* ClassRegistry::FindClass(ClassID id)
{
    const std::lock_guard lock(ObjectModelMutex());
    if (const auto known = fClasses.find(id); known != fClasses.end())
        return &known->second;
    const auto [first, last] = fRows.equal_range(id);
    const auto definition = std::find_if(first, last, [](const auto& entry) { return entry.second.defines; });
    // A miss is not cached, so a table that is added later can still define the class. Rows from
    // AddTo alone do not make a class.
    if (definition == last)
        return nullptr;

    std::map<XoIID, InterfaceRow> rows;
    // The base goes in first, with its own additions, so that rows of this class replace inherited
    // ones. A base with interfaces 1 and 2 and own rows for 2 and 3 gives 1 from the base and 2
    // and 3 from here. The map also puts them in the order that Find needs.
    if (const BossClass* base = FindClass(definition->second.base))
        for (const BossClass::Interface& row : base->interfaces)
            rows[row.iid] = {row.iid, row.implementation, row.owns};
    for (auto entry = first; entry != last; ++entry)
        for (const InterfaceRow& row : entry->second.rows)
            rows[row.iid] = row;

    BossClass boss{id, definition->second.base, {}};
    for (const auto& [iid, row] : rows) {
        const auto registered = fImplementations.find(row.implementation);
        boss.interfaces.push_back({iid, row.implementation,
                                   registered == fImplementations.end() ? nullptr : &registered->second.functions,
                                   row.owns});
    }
    return &(fClasses[id] = std::move(boss));
}

bool ClassRegistry::IsKindOf(ClassID id, ClassID base)
{
    const BossClass* boss = FindClass(id);
    // A class that is not defined is not even a kind of itself. The walk ends at a base that
    // cannot be found, such as the empty one.
    return boss && (id == base || IsKindOf(boss->base, base));
}

std::vector<const BossClass*> ClassRegistry::AllClasses()
{
    std::vector<const BossClass*> classes;
    for (const auto& [id, rows] : fRows)
        if (rows.defines)
            classes.push_back(FindClass(id));
    return classes;
}

// Returns copies, which stay usable as a record after Unregister has dropped the entries.
std::map<ImplementationID, ImplementationFunctions> ClassRegistry::ImplementationsOf(PluginID owner) const
{
    std::map<ImplementationID, ImplementationFunctions> implementations;
    for (const auto& [id, registered] : fImplementations)
        if (registered.owner == owner)
            implementations[id] = registered.functions;
    return implementations;
}

std::vector<std::string> ClassRegistry::FindFaults()
{
    std::vector<std::string> faults;
    std::map<ClassID, int> definitions;
    std::map<std::pair<ClassID, XoIID>, int> uses;
    for (const auto& [id, boss] : fRows) {
        if (!FindClass(id) || (boss.defines && ++definitions[id] > 1) || (boss.base && !FindClass(boss.base)))
            faults.push_back(fmt::format("class {:#x} or its base is not defined exactly once", id.value));
        // Uses are counted by class and interface, so replacing a row of the base is fine, while
        // two rows for one interface of the same class are reported at the second.
        for (const InterfaceRow& row : boss.rows)
            if (!fImplementations.contains(row.implementation) || ++uses[{id, row.iid}] > 1)
                faults.push_back(fmt::format("interface {:#x} of class {:#x} has no implementation, or two",
                                             row.iid.value, id.value));
    }
    return faults;
}

class ObjectModel final : public CXoUnknown<IObjectModel> {
public:
    using CXoUnknown::CXoUnknown;

    // The way in for plug-ins, which register under their own ID so that Unregister can later
    // remove just theirs; the host's own classes go under the empty ID.
    void RegisterImplementation(PluginID owner, ImplementationID id, const ImplementationFunctions& functions) override
    {
        ClassRegistry::Instance().Register(owner, id, functions);
    }
};

HOST_IMPLEMENTATION(ObjectModel);
