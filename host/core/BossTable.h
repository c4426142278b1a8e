// host/core is the stand-in's object model: bosses, databases, commands with undo, streams and the session.
#pragma once

#include "sdk/objects/IObjectModel.h"
#include "sdk/objects/StoredReference.h"

#include <string_view>

/// The ID of one of the host's own implementations, which is derived from the name of its class.
constexpr ImplementationID Host(std::string_view className)
{
    uint32_t hash = 2166136261u;
    for (const char letter : className)
        hash = (hash ^ static_cast<uint8_t>(letter)) * 16777619u;
    return ImplementationID(hash | 0x80000000u);
}

struct InterfaceRow {
    XoIID iid;
    ImplementationID implementation;
    /// What the objects that the implementation owns promise, where it leaves that to its row (`OwnedUIDData`).
    ReferencePromise owns{};
};

struct BossRows {
    ClassID boss;
    ClassID base;
    bool defines = false;
    std::vector<InterfaceRow> rows;
};

/// Defines a class. It has the interfaces of `base`, except where a row of its own replaces one.
inline BossRows Boss(ClassID boss, ClassID base, std::vector<InterfaceRow> rows)
{
    return {boss, base, true, std::move(rows)};
}

inline BossRows Boss(ClassID boss, std::vector<InterfaceRow> rows)
{
    return Boss(boss, ClassID(), std::move(rows));
}

/// Defines the class of a command that has one data interface.
inline BossRows CommandBoss(ClassID boss, ImplementationID command, InterfaceRow data)
{
    return Boss(boss, {{IID_ICOMMAND, command}, data});
}

/// Adds interfaces to a class that another table defines, and to the classes derived from it.
inline BossRows AddTo(ClassID boss, std::vector<InterfaceRow> rows)
{
    return {boss, ClassID(), false, std::move(rows)};
}

/// A static table of bosses: the plug-in's stand in resources/bosses, the host's beside their code.
struct BossTable {
    BossTable(std::initializer_list<BossRows> bosses);
};

struct HostImplementation {
    template <class Class>
    static HostImplementation Of(std::string_view name)
    {
        constexpr bool kPersistent = requires(Class & instance, IXoStream * stream)
        {
            instance.ReadWrite(stream);
        };
        return {name, ImplementationFunctions::Of<Class, kPersistent>()};
    }

    HostImplementation(std::string_view name, const ImplementationFunctions& functions);
};

/// Registers a class of the host as `Host("Class")`. It is persistent when it has a public `ReadWrite(IXoStream*)`.
#define HOST_IMPLEMENTATION(Class) static const auto k##Class##Registration = HostImplementation::Of<Class>(#Class)
