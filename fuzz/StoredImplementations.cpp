/*
 * Finds the implementations that can store themselves, and sends bytes through one of them on a
 * fresh object: read in, then written out. An entry from the search holds what the round trip
 * needs to make the object and reach the implementation on it.
 */
#include "fuzz/StoredImplementations.h"

#include "host/core/ClassRegistry.h"
#include "plugin/ImplementationID.h"
#include "sdk/streams/IXferBytes.h"
#include "sdk/streams/StreamUtil.h"

#include <algorithm>

std::vector<StoredImplementation> FindStoredImplementations()
{
    ClassRegistry& registry = ClassRegistry::Instance();
    std::vector<StoredImplementation> found;
    for (const auto& [id, functions] : registry.ImplementationsOf(kEPSItemPluginID)) {
        if (!functions.persistence)
            continue;
        for (const BossClass* boss : registry.AllClasses()) {
            const auto interface = std::ranges::find(boss->interfaces, id, &BossClass::Interface::implementation);
            if (interface != boss->interfaces.end()) {
                found.push_back({boss->id, interface->iid, interface->functions});
                // Another class with the same implementation would only run the same functions
                // again.
                break;
            }
        }
    }
    return found;
}

std::string ReadAndWrite(const StoredImplementation& stored, std::string bytes)
{
    const auto boss = CreateObject<IXoUnknown>(stored.boss);
    const InterfacePtr<IXoUnknown> implementation(boss.get(), stored.iid);
    // One function serves both ways: the kind of stream decides whether it reads or writes.
    stored.functions->persistence(implementation.get(), StreamUtil::CreateMemoryStreamRead(std::move(bytes)));
    MemoryXferBytes written;
    stored.functions->persistence(implementation.get(), StreamUtil::CreateMemoryStreamWrite(&written));
    return written.TakeBytes();
}
