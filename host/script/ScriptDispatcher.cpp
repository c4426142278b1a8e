#include "host/script/ScriptDispatcher.h"

#include "host/core/BossTable.h"
#include "host/core/CommandProcessor.h"
#include "host/core/DataImplementations.h"
#include "host/core/StringTable.h"
#include "host/script/ScriptElements.h"
#include "host/script/ScriptRequest.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/script/IScriptProvider.h"
#include "sdk/session/ISession.h"

#include <algorithm>
#include <map>

namespace {

using Provider = InterfacePtr<IScriptProvider>;

/// On the session: providers may keep state from one request to the next.
using IScriptProviderCache = IData<std::map<ClassID, Provider>, IID_ISCRIPTPROVIDERCACHE.value>;
using ScriptProviderCache = TransientData<IScriptProviderCache>;
HOST_IMPLEMENTATION(ScriptProviderCache);

const BossTable kBosses{AddTo(kSessionBoss, {{IID_ISCRIPTPROVIDERCACHE, Host("ScriptProviderCache")}})};

Provider QueryProvider(ClassID boss)
{
    auto providers = GetData<IScriptProviderCache>(GetExecutionContextSession());
    Provider& provider = providers[boss];
    if (!provider) {
        provider = CreateObject<IScriptProvider>(boss);
        SetData<IScriptProviderCache>(GetExecutionContextSession(), providers);
    }
    return provider;
}

/// The provider of one of an object's properties or methods, or null.
template <class Element>
Provider QueryProvider(const IScript* target, std::vector<Provided<Element>> (*list)(ScriptID), ScriptID id)
{
    for (const Provided<Element>& member : list(target ? target->GetObjectType() : 0))
        if (member.element->id == id)
            return QueryProvider(member.provider);
    return nullptr;
}

Provider QueryCollectionProvider(const IScript* parent, ScriptID type)
{
    for (const ScriptObject* collection : ScriptElements::GetCollections(parent ? parent->GetObjectType() : 0))
        if (collection->id == type)
            return QueryProvider(collection->provider);
    return nullptr;
}

ErrorCode AccessProperty(IScriptProvider* provider, ScriptID property, ScriptRequest& request, IScript* target)
{
    if (const ErrorCode error = provider->PreAccessProperty(property, &request, target))
        return error;
    const ErrorCode error = provider->AccessProperty(property, &request, target);
    const ErrorCode laterError = provider->PostAccessProperty(property, &request, target);
    return error != kSuccess ? error : laterError;
}

ErrorCode AccessProperties(const ScriptArguments& properties, ScriptRequest& request, IScript* target)
{
    std::vector<IScriptProvider*> involved;
    for (const auto& [property, value] : properties) {
        const Provider provider = QueryProvider(target, ScriptElements::GetProperties, property);
        if (!provider)
            return kUnknownScriptElementError;
        if (const ErrorCode error = AccessProperty(provider, property, request, target))
            return error;
        if (std::find(involved.begin(), involved.end(), provider.get()) == involved.end())
            involved.push_back(provider);
    }
    for (IScriptProvider* provider : involved)
        if (const ErrorCode error = provider->PostAccessProperties(&request, target))
            return error;
    return kSuccess;
}

/// The message of the global error, else the text of its code with the value that the request failed on.
std::string DescribeFailure(const ScriptRequest& request)
{
    const XoString message = ErrorUtils::XoGetGlobalErrorString();
    if (!message.IsEmpty())
        return message.GetPlatformString();
    const ScriptID subject = request.GetErrorSubject();
    return (subject ? ScriptElements::Spell(subject) + ": " : "") + DescribeError(ErrorUtils::XoGetGlobalErrorCode());
}

/// Runs the providers' part of a request in a sequence, and turns whatever error it ends with into the result.
ScriptResult Perform(const ScriptRequest& request, const std::function<ErrorCode()>& work)
{
    const GlobalErrorStatePreserver earlierError;
    const ErrorCode error = ReportingExceptions([&] {
        const ScopedSequence sequence;
        if (const ErrorCode answer = work())
            ErrorUtils::SetFirstError(answer);
    });
    if (error != kSuccess)
        return {.error = error, .message = DescribeFailure(request)};
    return {.value = request.GetReturned()};
}

ScriptResult CallMethod(IScriptProvider* provider, ScriptID method, ScriptRequest request, IScript* target)
{
    return Perform(request, [&] {
        return provider ? provider->HandleMethod(method, &request, target) : kUnknownScriptElementError;
    });
}

} // namespace

InterfacePtr<IScript> QueryApplicationScript()
{
    return InterfacePtr<IScript>(GetExecutionContextSession()->GetApplication());
}

ScriptResult ScriptDispatcher::Get(const ScriptTarget& target, ScriptID property) const
{
    ScriptRequest request(ScriptRequest::kGet, fContext);
    return Perform(request, [&] { return AccessProperties({{property, ScriptData()}}, request, target); });
}

ScriptResult ScriptDispatcher::Set(const ScriptTarget& target, ScriptID property, const ScriptData& value) const
{
    return Set(target, {{property, value}});
}

ScriptResult ScriptDispatcher::Set(const ScriptTarget& target, const ScriptArguments& values) const
{
    ScriptRequest request(ScriptRequest::kSet, fContext, values);
    return Perform(request, [&] { return AccessProperties(values, request, target); });
}

ScriptResult ScriptDispatcher::Call(const ScriptTarget& target, ScriptID method, const ScriptArguments& arguments) const
{
    return CallMethod(QueryProvider(target, ScriptElements::GetMethods, method), method,
                      {ScriptRequest::kMethod, fContext, arguments}, target);
}

ScriptResult ScriptDispatcher::Create(const ScriptTarget& parent, ScriptID type, const ScriptArguments& arguments) const
{
    return CallMethod(QueryCollectionProvider(parent, type), kCreateMethod,
                      {ScriptRequest::kMethod, fContext, arguments, type}, parent);
}

ScriptResult ScriptDispatcher::GetElement(const ScriptTarget& parent, ScriptID type, int32_t index) const
{
    ScriptRequest request(ScriptRequest::kGet, fContext, {}, type);
    return Perform(request, [&] {
        const Provider provider = QueryCollectionProvider(parent, type);
        ScriptList objects;
        const ErrorCode error =
            provider ? provider->AppendNthObject(&request, parent, index, objects) : kUnknownScriptElementError;
        if (!objects.empty())
            request.AppendReturnData(parent, type, ScriptData(objects.front()));
        return error;
    });
}

ScriptList ScriptDispatcher::GetElements(const ScriptTarget& parent, ScriptID type) const
{
    const ScriptRequest request(ScriptRequest::kGet, fContext, {}, type);
    const Provider provider = QueryCollectionProvider(parent, type);
    ScriptList objects;
    if (provider && provider->AppendAllObjects(&request, parent, objects) != kSuccess)
        objects.clear();
    return objects;
}
