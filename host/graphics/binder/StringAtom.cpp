#include "host/graphics/binder/StringAtom.h"

#include "host/graphics/EngineObject.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

struct AtomTable {
    /// Guards the counts too, so that no atom is found while it is being deleted.
    std::mutex mutex;
    std::unordered_map<std::string_view, std::unique_ptr<NEXStringAtom>> atoms;
};

/// Never destroyed, since static objects release atoms.
AtomTable& Table()
{
    static auto* const table = new AtomTable;
    return *table;
}

} // namespace

NEXStringAtom* NEXStringAtom::Intern(std::string_view text)
{
    const std::lock_guard lock(Table().mutex);
    auto found = Table().atoms.find(text);
    if (found == Table().atoms.end()) {
        std::unique_ptr<NEXStringAtom> atom(new NEXStringAtom(text));
        const std::string_view key = atom->fText;
        found = Table().atoms.emplace(key, std::move(atom)).first;
    }
    ++found->second->fCount;
    return found->second.get();
}

void NEXStringAtom::AddRef()
{
    const std::lock_guard lock(Table().mutex);
    ++fCount;
}

void NEXStringAtom::Release()
{
    const std::lock_guard lock(Table().mutex);
    if (--fCount == 0)
        Table().atoms.erase(Table().atoms.find(fText));
}

// The few class names keep their references, and so their addresses, for good.
NEXContainer::NEXContainer(const char* className) : fPrimaryInstance{this, NEXStringAtom::Intern(className)->GetText()}
{
}
