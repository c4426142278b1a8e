#pragma once

#include "sdk/commands/InvalHandler.h"

#include <functional>
#include <map>

/// The cookies of one undo step. Databases are named by their identity.
class InvalCookies {
public:
    enum Direction { kUndo, kRedo };

    /// Asks each handler of the database for a cookie, which is merged into an earlier one of that handler.
    void Collect(uint64_t database);
    /// Runs `apply`, which undoes or redoes the step, and tells the cookies whose handlers are still attached.
    void Around(Direction direction, const std::function<void()>& apply) const;

private:
    std::map<std::pair<uint64_t, InvalHandlerID>, std::unique_ptr<IInvalCookie>> fCookies;
};
