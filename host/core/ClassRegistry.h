#pragma once

#include "host/core/BossTable.h"

#include <map>
#include <mutex>
#include <string>

/// A class with all that it inherits, ready to be instantiated.
struct BossClass {
    struct Interface {
        XoIID iid;
        ImplementationID implementation;
        /// Null when nobody has registered the implementation.
        const ImplementationFunctions* functions;
        /// See `InterfaceRow::owns`.
        ReferencePromise owns;

        bool IsPersistent() const { return functions && functions->persistence; }
    };

    ClassID id;
    ClassID base;
    /// Sorted by interface ID.
    std::vector<Interface> interfaces;

    /// The index of an interface, or -1.
    int Find(XoIID iid) const;
};

/// The boss tables and the registered implementations.
class ClassRegistry {
public:
    static ClassRegistry& Instance();

    void AddRows(const BossRows& rows) { fRows.emplace(rows.boss, rows); }
    void Register(PluginID owner, ImplementationID id, const ImplementationFunctions& functions);
    void Unregister(PluginID owner);

    /// Null for an unknown class.
    const BossClass* FindClass(ClassID id);
    /// Whether `id` is `base` or derives from it.
    bool IsKindOf(ClassID id, ClassID base);
    std::vector<const BossClass*> AllClasses();

    /// The implementations of a plug-in.
    std::map<ImplementationID, ImplementationFunctions> ImplementationsOf(PluginID owner) const;
    /// What is wrong with the tables: a class defined twice or never, a missing implementation.
    std::vector<std::string> FindFaults();

private:
    struct Registered {
        PluginID owner;
        ImplementationFunctions functions;
    };

    std::multimap<ClassID, BossRows> fRows;
    std::map<ImplementationID, Registered> fImplementations;
    std::map<ClassID, BossClass> fClasses;
};

/// Guards the making of implementations, the objects of every database and the undo history.
std::recursive_mutex& ObjectModelMutex();
