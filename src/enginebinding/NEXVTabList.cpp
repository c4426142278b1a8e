/*
 * Finds the method table of an object's class, and fills it on first use or when the host's
 * counter has changed since. Find looks the class up by its interned name, and Add or
 * NEXRefillClassMethodTable asks the engine for the methods. Terminate drops all tables, and with
 * them each pointer that Find gave out.
 */
#include "enginebinding/NEXVTabList.h"

#include "enginebinding/NEXBinder.h"

#include <algorithm>

bool NEXFillClassMethodTable(std::span<NEXProcRow> rows, NEXContainerHandle handle)
{
    const NEXContainerProcs& containers = *NEXTable<NEXContainerProcs>::Loaded();
    return std::all_of(rows.begin(), rows.end(), [&](NEXProcRow& row) {
        const CNEXStringAtom exportedName(row.exportedName);
        const CNEXStringAtom method(row.method);
        NEXHandleError(containers.GetMethod(&row.address, handle, method.Get(), exportedName.Get(), false));
        return row.address != nullptr;
    });
}

bool NEXVTabGeneric::IsStale() const
{
    return fStamp != NEXGetUnregisterCount();
}

void NEXVTabGeneric::NEXRefillClassMethodTable(NEXContainerHandle handle)
{
    // Read before the fill, so that an unregistration during it makes the table stale at once.
    fStamp = NEXGetUnregisterCount();
    fClassName = CNEXStringAtom(NEXGetClassName(handle));
    // Cleared first, because the fill may raise.
    fValid = false;
    fValid = Fill(handle);
}

void NEXVTabListGeneric::Terminate()
{
    const std::lock_guard lock(fLock);
    fNodes.clear();
}

const NEXVTabGeneric* NEXVTabListGeneric::Find(NEXContainerHandle handle)
{
    const char* const className = NEXGetClassName(handle);
    if (!className)
        return nullptr;

    // Held during the fill too, so that two threads cannot add the same class twice.
    const std::lock_guard lock(fLock);
    const auto known =
        std::find_if(fNodes.begin(), fNodes.end(), [&](const auto& node) { return node->IsFor(className); });
    NEXVTabGeneric* node = nullptr;
    if (known == fNodes.end()) {
        node = Add(handle);
    } else {
        node = known->get();
        if (node->IsStale())
            node->NEXRefillClassMethodTable(handle);
    }
    return node && node->IsValid() ? node : nullptr;
}

NEXVTabGeneric* NEXVTabListGeneric::Add(NEXContainerHandle handle)
try {
    std::unique_ptr<NEXVTabGeneric> node = NewNode();
    node->NEXRefillClassMethodTable(handle);
    // A class that lacks a method is kept as well, as an invalid node, and is not asked again
    // until the counter changes. When the fill raises, the new node is dropped and the next call
    // tries anew.
    return fNodes.emplace_back(std::move(node)).get();
} catch (const std::bad_alloc&) {
    return nullptr;
}
