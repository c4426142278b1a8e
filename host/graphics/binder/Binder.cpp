/*
 * Keeps the addresses of exported procedures in a map keyed by owner, method and exported name.
 * The first call of `Instance` walks the chain of `BinderExports` objects, each of which fills in
 * its tables; from then on `Find` answers look-ups while `Register`, `Unregister` and
 * `SetWithheld` change what it finds, under the same mutex.
 */
#include "host/graphics/binder/Binder.h"

// Constant initialisation makes this null before any constructor runs, so static `BinderExports`
// objects of different source files can link themselves in whatever order they are made.
constinit const BinderExports* BinderExports::sFirst = nullptr;

GRUser& GRUser::Instance()
{
    return Binder::Instance();
}

Binder& Binder::Instance()
{
    static Binder* const instance = [] {
        // An exporter must use the binder it is handed: calling `Instance` from there would
        // re-enter the initialisation of this static, which is undefined.
        auto* binder = new Binder;
        for (const BinderExports* exports = BinderExports::sFirst; exports; exports = exports->fNext)
            exports->fExportTables(*binder);
        return binder;
    }();
    return *instance;
}

NEXLookupProc Binder::GetProcLookup() const
{
    return [](const char* interfaceName, const char* method, const char* exportedName) noexcept {
        return Instance().Find(interfaceName, method, exportedName);
    };
}

void Binder::Register(const char* owner, const NEXProcRow& row)
{
    const std::lock_guard lock(fMutex);
    fAddresses[{owner, row.method, row.exportedName}] = row.address;
}

void Binder::Unregister(const char* owner)
{
    const std::lock_guard lock(fMutex);
    std::erase_if(fAddresses, [&](const auto& entry) { return std::get<0>(entry.first) == owner; });
    ++fUnregisterCount;
}

NEXProcAddress Binder::Find(const char* owner, const char* method, const char* exportedName)
{
    ++fLookUpCount;
    const std::lock_guard lock(fMutex);
    const auto found = fAddresses.find({owner, method, exportedName});
    // Withholding goes by the exported name alone, whoever the owner is, and leaves the address in
    // the map for later.
    return found == fAddresses.end() || fWithheld.contains(exportedName) ? nullptr : found->second;
}

void Binder::SetWithheld(const std::string& exportedName, bool withheld)
{
    const std::lock_guard lock(fMutex);
    if (withheld)
        fWithheld.insert(exportedName);
    else
        fWithheld.erase(exportedName);
    // Counts in both directions, since an address found earlier may now be hidden and a look-up
    // that failed may now succeed.
    ++fUnregisterCount;
}

WithheldProcedure::WithheldProcedure(std::string exportedName) : fExportedName(std::move(exportedName))
{
    Binder::Instance().SetWithheld(fExportedName, true);
}

WithheldProcedure::~WithheldProcedure()
{
    Binder::Instance().SetWithheld(fExportedName, false);
}
