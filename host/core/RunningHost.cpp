/*
 * Brings one session up and down around a loaded plug-in library, and answers queries for service
 * providers. The constructor of RunningHost opens the library, makes the session's boss, loads the
 * plug-in, registers its classes and only then starts the session. The destructor stops the
 * session before it unregisters and unloads, so that objects go while their code is still there.
 * Queries and signals run through a provider list that the session builds from the class registry
 * on demand and keeps until it stops.
 */
#include "host/core/RunningHost.h"

#include "host/core/CommandProcessor.h"
#include "host/core/DataBase.h"
#include "host/core/History.h"
#include "plugin/ImplementationID.h"
#include "sdk/objects/Services.h"
#include "sdk/session/ISession.h"
#include "sdk/session/PWThreading.h"
#include "sdk/session/PagewellSessionDataManager.h"

#include <algorithm>
#include <dlfcn.h>

namespace {

class Session;

// Does not own the session: RunningHost holds the reference, and clears this pointer before it
// lets go.
Session* gSession = nullptr;
pthread_t gMainThread;
// Used as a stack: AtStop adds at the back and Stop takes from the back.
std::vector<std::function<void()>> gAtStop;

class Session final : public CXoUnknown<ISession> {
public:
    using CXoUnknown::CXoUnknown;

    void Start()
    {
        fUtils = CreateBoss(kUtilsBoss);
        fApplication = CreateBoss(kApplicationBoss);
        fPreferences = std::make_unique<DataBase>();
        // GetWorkspace looks this object up as the root of the database.
        fPreferences->NewUID(kSessionWorkspaceBoss);
    }

    /// The utilities stay to the end, since the others may use them as they go.
    void Stop()
    {
        fProviders.clear();
        fPreferences.reset();
        fApplication = nullptr;
    }

    IXoUnknown* GetApplication() const override { return fApplication; }
    IXoUnknown* GetUtils() const override { return fUtils; }
    IXoUnknown* GetWorkspace() const override
    {
        // Null before Start and after Stop, when there is no database.
        return fPreferences ? fPreferences->Find(fPreferences->GetRootUID()) : nullptr;
    }

    // The lock covers the building of the list. The returned reference is read without it and
    // holds until Stop clears the list. A search that finds no provider is repeated at the next
    // call.
    const std::vector<InterfacePtr<IVqServiceProvider>>& GetProviders()
    {
        const std::lock_guard lock(ObjectModelMutex());
        if (fProviders.empty()) {
            for (const BossClass* boss : ClassRegistry::Instance().AllClasses())
                if (boss->Find(IID_IVQSERVICEPROVIDER) >= 0)
                    if (auto provider = CreateObject<IVqServiceProvider>(boss->id))
                        fProviders.push_back(provider);
            // Default providers move to the front, and both groups keep their registry order: A, B
            // (default), C becomes B, A, C.
            std::stable_partition(fProviders.begin(), fProviders.end(),
                                  [](const auto& provider) { return provider->IsDefaultServiceProvider(); });
        }
        return fProviders;
    }

private:
    InterfacePtr<IXoUnknown> fUtils;
    InterfacePtr<IXoUnknown> fApplication;
    std::unique_ptr<DataBase> fPreferences;
    std::vector<InterfacePtr<IVqServiceProvider>> fProviders;
};

bool Provides(IVqServiceProvider* provider, ServiceID service)
{
    // Off the main thread, a provider that is not made for any thread is passed over before its
    // service IDs are asked for.
    if (provider->GetThreadingPolicy() != IVqServiceProvider::kAnyThread && !PWThreading::IsMainThread())
        return false;
    VqVector<ServiceID> services;
    if (provider->HasMultipleIDs())
        provider->GetServiceIDs(services);
    else
        services.push_back(provider->GetServiceID());
    return std::count(services.begin(), services.end(), service) != 0;
}

class SignalMgr final : public CXoUnknown<ISignalMgr> {
public:
    using CXoUnknown::CXoUnknown;

    ServiceID GetServiceID() const override { return fSignal; }
    void Send(ServiceID signal) override
    {
        // Set before the responders run, since they are given this manager and can ask it which
        // signal they answer.
        fSignal = signal;
        for (const auto& provider : QueryServiceProviders(signal))
            if (const InterfacePtr<IResponder> responder{provider})
                responder->Respond(this);
    }

private:
    ServiceID fSignal;
};

HOST_IMPLEMENTATION(Session);
HOST_IMPLEMENTATION(SignalMgr);

const BossTable kBosses{
    Boss(kSessionBoss, {{IID_ISESSION, Host("Session")},
                        {IID_IOBJECTMODEL, Host("ObjectModel")},
                        {IID_IAPPLICATIONPROGRESS, Host("ApplicationProgress")},
                        {IID_ISUBJECT, Host("Subject")}}),
    Boss(kApplicationBoss, {{IID_ISUBJECT, Host("Subject")}}),
    Boss(kSessionWorkspaceBoss, {{IID_ISUBJECT, Host("Subject")}}),
    Boss(kUtilsBoss, {}),
    Boss(kSignalMgrBoss, {{IID_ISIGNALMGR, Host("SignalMgr")}}),
};

} // namespace

ISession* GetExecutionContextSession()
{
    return gSession;
}

bool PWThreading::IsMainThread()
{
    return pthread_equal(pthread_self(), gMainThread) != 0;
}

// Needs a running session. The result holds its own references, so it stays usable whatever
// happens to the session's list.
std::vector<InterfacePtr<IVqServiceProvider>> QueryServiceProviders(ServiceID service)
{
    std::vector<InterfacePtr<IVqServiceProvider>> found;
    for (const auto& provider : gSession->GetProviders()) {
        if (!Provides(provider, service))
            continue;
        // A per-session provider is the cached object itself. Under another policy the cached one
        // serves only for the matching, and each query makes a fresh object of its class.
        const bool shared = provider->GetInstantiationPolicy() == IVqServiceProvider::kPerSession;
        found.push_back(shared ? provider : CreateObject<IVqServiceProvider>(GetClass(provider)));
    }
    return found;
}

PWFile PlugInLibrary::DefaultFile()
{
    PWFile file = FileUtils::GetAppFolder();
    FileUtils::AppendPath(&file, "libpageitems.so");
    return file;
}

PlugInLibrary::PlugInLibrary(const PWFile& file) : fHandle(dlopen(file.GetPath().c_str(), RTLD_LAZY | RTLD_LOCAL))
{
    const auto getPlugIn = reinterpret_cast<IPlugIn* (*)()>(fHandle ? dlsym(fHandle, "GetPlugIn") : nullptr);
    if (!getPlugIn) {
        // The text has to be taken before dlclose, which may replace it. The handle is closed here
        // because a constructor that throws gets no destructor call.
        const HostError error(dlerror());
        if (fHandle)
            dlclose(fHandle);
        throw error;
    }
    fPlugIn = getPlugIn();
}

PlugInLibrary::~PlugInLibrary()
{
    // The plug-in is asked first, since its code may be unmapped once the handle is closed.
    // Keeping the handle open is what keeps a resident library loaded.
    if (!fPlugIn->MustStayResident())
        dlclose(fHandle);
}

// fLibrary is declared before fSession, so the library is open before the session's boss is made
// and is closed after it is released.
RunningHost::RunningHost() : fSession(CreateBoss(kSessionBoss))
{
    gMainThread = pthread_self();
    gSession = static_cast<Session*>(InterfacePtr<ISession>(fSession).get());
    fLibrary->SetPluginID(kEPSItemPluginID);
    if (!fLibrary->IsThreadSafe() || !fLibrary->Load()) {
        // The destructor will not run after the throw, and the members release the session by
        // themselves, so the pointer would be left dangling.
        gSession = nullptr;
        throw HostError("The plug-in " + fLibrary->GetPluginFile().GetPath() + " cannot start.");
    }
    fLibrary->RegisterImplementations(fLibrary->GetPluginID());
    gSession->Start();
    fLibrary->StartupFinished();
}

RunningHost::~RunningHost()
{
    Stop();
    ClassRegistry::Instance().Unregister(fLibrary->GetPluginID());
    fLibrary->Unload();
}

void RunningHost::AtStop(std::function<void()> action)
{
    const std::lock_guard lock(ObjectModelMutex());
    gAtStop.push_back(std::move(action));
}

void RunningHost::Stop()
{
    ErrorUtils::XoSetGlobalErrorCode(kSuccess);
    DropIdleWork();
    History::Clear();
    // Each action leaves the list before it runs, so it may call AtStop itself. With A and B
    // given, B runs first; if B adds C, C runs before A.
    while (!gAtStop.empty()) {
        const std::function<void()> action = std::move(gAtStop.back());
        gAtStop.pop_back();
        action();
    }
    gSession->Stop();
    gSession = nullptr;
    fSession = nullptr;
    // The actions and the end of the session can leave new idle work and history behind, so both
    // are emptied a second time, while the plug-in is still loaded.
    DropIdleWork();
    History::Clear();
    PagewellSessionDataManager::GetInstance().RemoveAllKeys();
}
