// host/graphics/binder exports the engines to plug-ins by name, and holds the engine objects that exist for their
// sake: errors, atoms, streams, progress, dictionaries and the containers that call a plug-in's client objects back.
#pragma once

#include "sdk/engine/GRUser.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

/// The register of exported procedures. Interfaces and classes share one name space.
class Binder final : public GRUser {
public:
    /// The one binder. It is never destroyed, since plug-ins call it from their static destructors.
    static Binder& Instance();

    NEXLookupProc GetProcLookup() const override;

    /// Exports the served rows of a table under its own name.
    template <class Procs>
    void Export(const Procs& table)
    {
        ExportMethods(Procs::kName, table);
    }
    /// Exports a table as methods of the objects that were constructed with `className`.
    template <class Procs>
    void ExportMethods(const char* className, const Procs& table)
    {
        for (const NEXProcRow& row : NEXRowsOf(table))
            Register(className, row);
    }

    void Register(const char* owner, const NEXProcRow& row);
    void Unregister(const char* owner);
    /// The address of an interface's procedure or of a class's method; null when there is none.
    NEXProcAddress Find(const char* owner, const char* method, const char* exportedName);

    const std::atomic<uint32_t>& GetUnregisterCount() const { return fUnregisterCount; }
    /// How many procedures and methods have been asked for by name.
    uint64_t GetLookUpCount() const { return fLookUpCount; }

private:
    friend class WithheldProcedure;
    Binder() = default;
    void SetWithheld(const std::string& exportedName, bool withheld);

    std::mutex fMutex;
    std::map<std::tuple<std::string, std::string, std::string>, NEXProcAddress> fAddresses;
    std::set<std::string> fWithheld;
    std::atomic<uint32_t> fUnregisterCount = 0;
    std::atomic<uint64_t> fLookUpCount = 0;
};

/// Hides a procedure or a method until the end of the scope, as if its engine had been unloaded.
class [[nodiscard]] WithheldProcedure {
public:
    explicit WithheldProcedure(std::string exportedName);
    WithheldProcedure(const WithheldProcedure&) = delete;
    WithheldProcedure& operator=(const WithheldProcedure&) = delete;
    ~WithheldProcedure();

private:
    std::string fExportedName;
};

/// A static object of this class names a function that exports tables when the binder is first used.
class BinderExports {
public:
    explicit BinderExports(void (*exportTables)(Binder&)) : fExportTables(exportTables), fNext(sFirst)
    {
        sFirst = this;
    }

private:
    friend class Binder;
    static const BinderExports* sFirst;
    void (*fExportTables)(Binder&);
    const BinderExports* fNext;
};
