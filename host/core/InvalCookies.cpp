/*
 * Keeps the handlers attached to each database and lets the cookies they make follow an undo step.
 * Collect gathers cookies when a step is committed, and Around calls them and their handlers
 * before and after the step is reversed. Both read the handlers without locking, so the caller
 * must hold the object model's mutex, as History does.
 */
#include "host/core/InvalCookies.h"

#include "host/core/BossObject.h"
#include "sdk/objects/IDataBase.h"

namespace {

std::map<std::pair<uint64_t, InvalHandlerID>, std::unique_ptr<IInvalHandler>> gHandlers;

} // namespace

IInvalHandler* DBUtils::GetInvalHandler(const IDataBase* database, InvalHandlerID id)
{
    const std::lock_guard lock(ObjectModelMutex());
    const auto found = gHandlers.find({database->GetIdentity(), id});
    return found == gHandlers.end() ? nullptr : found->second.get();
}

void DBUtils::AttachInvalHandler(const IDataBase* database, std::unique_ptr<IInvalHandler> handler)
{
    const std::lock_guard lock(ObjectModelMutex());
    const InvalHandlerID id = handler->GetID();
    // A handler with the same ID on that database is replaced and destroyed.
    gHandlers[{database->GetIdentity(), id}] = std::move(handler);
}

void DBUtils::DetachInvalHandler(const IDataBase* database, InvalHandlerID id)
{
    const std::lock_guard lock(ObjectModelMutex());
    gHandlers.erase({database->GetIdentity(), id});
}

void InvalCookies::Collect(uint64_t database)
{
    for (const auto& [key, handler] : gHandlers) {
        if (key.first != database)
            continue;
        // A step that later changes join is collected again: the first time the entry is new and
        // null, the second time the new cookie is merged into it.
        if (std::unique_ptr<IInvalCookie>& cookie = fCookies[key])
            cookie->Merge(*handler->CreateCookie());
        else
            cookie = handler->CreateCookie();
    }
}

void InvalCookies::Around(Direction direction, const std::function<void()>& apply) const
{
    std::vector<std::pair<IInvalHandler*, IInvalCookie*>> attached;
    // Cookies outlive their handlers, so those whose handler was detached are passed over. The
    // pointers are plain ones: the handlers must stay attached until the last loop ends.
    for (const auto& [key, cookie] : fCookies)
        if (gHandlers.contains(key))
            attached.emplace_back(gHandlers.at(key).get(), cookie.get());

    for (const auto& [handler, cookie] : attached) {
        handler->BeforeRevert();
        if (direction == kRedo)
            cookie->PrepareRedo();
    }
    apply();
    for (const auto& [handler, cookie] : attached) {
        direction == kUndo ? cookie->Undo() : cookie->Redo();
        cookie->Refresh();
        handler->AfterRevert();
    }
}
