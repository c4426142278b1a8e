/*
 * Publishes the basic services that plug-ins build on: registration and look-up of procedures,
 * reference counting and methods of engine objects, errors, string atoms, memory and progress.
 * `kExports` runs the exporters when the binder is first used. Look-ups by a plug-in's wrapper
 * then come back through `GetMethod`, which asks the binder under the class name that the object
 * carries.
 */
#include "host/graphics/binder/ClientPointer.h"
#include "host/graphics/binder/EngineProgress.h"
#include "host/graphics/binder/ErrorObject.h"
#include "host/graphics/binder/Serve.h"

#include <cstdlib>
#include <fmt/core.h>

namespace {

void ExportCore(Binder& binder)
{
    NEXCoreProcs procs;
    // The lambdas in this table reach the binder through `Instance` because they run later, when a
    // plug-in calls. During the export itself `Instance` is still at work and must not be called.
    Serve(procs.NEXRegisterProcAddress,
          [](const char* interfaceName, const char* method, const char* exportedName, NEXProcAddress address) {
              Binder::Instance().Register(interfaceName, {method, exportedName, address});
          });
    Serve(procs.NEXReportError, [](const char* message) { fmt::print(stderr, "{}\n", message); });
    Serve(procs.NEXUnregisterInterface, [](const char* name) { Binder::Instance().Unregister(name); });
    // Hands out the address of the counter and not its value, so that a plug-in can watch for
    // changes without a call. The address stays good because the binder lives until the process
    // ends.
    Serve(procs.NEXGetUnregisterCountAddr, [] { return &Binder::Instance().GetUnregisterCount(); });
    Serve(procs.NEXIsMultiThreaded, [] { return true; });
    binder.Export(procs);
}

void ExportContainers(Binder& binder)
{
    NEXContainerProcs procs;
    ServeCounting(procs);
    Serve(procs.DecrementWithoutDelete, [](EngineObject* object) {
        if (object)
            object->DecrementWithoutDelete();
    });
    // Finds a method of an object by its class name; an object without one is looked up under the
    // empty name. When nothing is found and the method is not required, `*result` is left as it
    // was, so the caller must set it to null beforehand to tell the difference.
    Serve(procs.GetMethod, [](NEXProcAddress* result, EngineObject& object, NEXStringAtom* method,
                              NEXStringAtom* exportedName, bool required) {
        const char* className = object.GetPrimaryInstance().className;
        if (const auto address =
                Binder::Instance().Find(className ? className : "", method->GetText(), exportedName->GetText()))
            *result = address;
        else if (required)
            NEXRaiseError(fmt::format("the engine object has no method {}", method->GetText()).c_str());
    });
    // Measures on a throwaway object how many bytes lie between its start and its primary
    // instance. The answer serves for other objects only as long as the instance sits at a fixed
    // place inside `EngineObject`.
    Serve(procs.GetOffsetToPrimaryInstance, [] {
        const EngineObject probe;
        return static_cast<int32_t>(reinterpret_cast<const char*>(&probe.GetPrimaryInstance()) -
                                    reinterpret_cast<const char*>(&probe));
    });
    binder.Export(procs);
}

/// The core errors are made ahead and kept for good, so that running out of memory can be reported.
NEXErrorHandle GetCoreError(NEXCoreError code)
{
    // `Detach` gives up the `Ref` without releasing, so the array keeps one reference to each
    // error that is never dropped.
    const auto make = [](const char* message) { return MakeRef<NEXError>(message, "NEX").Detach(); };
    // The order must follow the values of `NEXCoreError`, which index this array.
    static const std::array errors{make("a stream could not be read or written"), make("out of memory"),
                                   make("cancelled")};
    // The caller gets a reference of its own to release, on top of the one the array keeps. Code 1
    // answers "out of memory"; code 3, past the end, answers null.
    return code < errors.size() ? Ref(errors[code]).Detach() : nullptr;
}

void ExportErrors(Binder& binder)
{
    NEXErrorProcs procs;
    Serve(procs.NewError, [](const char* message, const char* component, uint32_t id, uint64_t info1, uint64_t info2) {
        const auto make = [&] { return MakeRef<NEXError>(message, component, id, info1, info2).Detach(); };
        const NEXErrorHandle error = NEXGuardOr(NEXErrorHandle(), make);
        // When the new error could not be made, the caller still receives an error to report,
        // though without its own message and numbers.
        return error ? error : GetCoreError(kNEXOutOfMemory);
    });
    Serve(procs.GetCoreError, [](NEXCoreError code) { return GetCoreError(code); });
    // Constructing the `Ref` adds a reference, and `Detach` leaves it standing when the temporary
    // goes.
    Serve(procs.AddRef, [](NEXError* error) { Ref(error).Detach(); });
    // `Adopt` takes over the caller's reference without adding one, and the temporary drops it at
    // the end of the statement.
    Serve(procs.Release, [](NEXError* error) { Ref<NEXError>::Adopt(error); });
    Serve(procs.GetErrorMessage, [](NEXError* error) { return error->message; });
    binder.Export(procs);
}

void ExportStrings(Binder& binder)
{
    NEXStringProcs procs;
    Serve(procs.NewStringAtom, [](const char* text) { return NEXStringAtom::Intern(text); });
    Serve(procs.DeleteStringAtom, [](NEXStringAtom* atom) { atom->Release(); });
    Serve(procs.GetCString, [](NEXStringAtom* atom) { return atom->GetText(); });
    Serve(procs.AddRef, [](NEXStringAtom* atom) { atom->AddRef(); });
    binder.Export(procs);
}

void ExportMemory(Binder& binder)
{
    NEXMemoryProcs procs;
    // The block comes from the host's C heap and must go back through `Free`, since a plug-in may
    // be linked with another heap.
    Serve(procs.Alloc, [](size_t size) { return std::malloc(size); });
    Serve(procs.Free, [](void* block) { std::free(block); });
    binder.Export(procs);
}

// Passes progress on to a plug-in's client object, which it owns and deletes when the last
// reference to this container goes.
class ClientProgress final : public EngineProgress {
public:
    ClientProgress(ClientPointer client, NEXProgressUpdateProc update) : fClient(std::move(client)), fUpdate(update) {}

    bool Update(float fraction, const char* message, uint64_t value) override
    {
        // The client's answer is returned unchanged, so true from the plug-in cancels the engine's
        // work.
        return fUpdate(fClient.get(), fraction, message, value);
    }

private:
    const ClientPointer fClient;
    const NEXProgressUpdateProc fUpdate;
};

void ExportProgress(Binder& binder)
{
    NEXProgressProcs procs;
    Serve(procs.NewNullProgress, [] { return MakeRef<EngineProgress>(); });
    // The set of callbacks is here a single procedure, which `NewClientContainer` hands on to the
    // constructor as it is.
    Serve(procs.NewClientProgress, [](void* client, NEXProgressUpdateProc update, NEXDeleteProc deleteClient) {
        return NewClientContainer<ClientProgress>(client, update, deleteClient);
    });
    ServeCounting(procs);
    Serve(procs.Update, [](EngineProgress& progress, float fraction, const char* message, uint64_t value) {
        return progress.Update(fraction, message, value);
    });
    binder.Export(procs);
}

const BinderExports kExports([](Binder& binder) {
    for (const auto exportTable :
         {ExportCore, ExportContainers, ExportErrors, ExportStrings, ExportMemory, ExportProgress})
        exportTable(binder);
});

} // namespace
