/*
 * Guards one map of session values with one mutex that each call takes for itself, so a Find
 * followed by an Insert is not atomic.
 */
#include "sdk/session/PagewellSessionDataManager.h"

PagewellSessionDataManager& PagewellSessionDataManager::GetInstance()
{
    static PagewellSessionDataManager instance;
    return instance;
}

void PagewellSessionDataManager::Insert(SessionKey key, Value value)
{
    const std::lock_guard lock(fMutex);
    fValues.insert_or_assign(key, std::move(value));
}

void PagewellSessionDataManager::RemoveKey(SessionKey key)
{
    const std::lock_guard lock(fMutex);
    fValues.erase(key);
}

void PagewellSessionDataManager::RemoveAllKeys()
{
    const std::lock_guard lock(fMutex);
    fValues.clear();
}

std::optional<PagewellSessionDataManager::Value> PagewellSessionDataManager::Find(SessionKey key) const
{
    const std::lock_guard lock(fMutex);
    const auto found = fValues.find(key);
    // Copies the value under the lock, so a later RemoveKey cannot touch what the caller holds.
    return found == fValues.end() ? std::nullopt : std::optional(found->second);
}
