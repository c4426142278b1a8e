#pragma once

#include "host/graphics/EngineObject.h"
#include "host/graphics/binder/Binder.h"
#include "sdk/engine/CNEXError.h"

#include <tuple>
#include <type_traits>

/// The object behind a handle; throws when there is none or it is of another kind.
template <class Object>
Object& RequireHandle(NEXContainerHandle handle)
{
    if (auto* object = FromHandle<Object>(handle))
        return *object;
    NEXRaiseError("an engine object is missing or of the wrong kind");
}

namespace Serving {

/// A procedure's argument as its body's parameter.
template <class Parameter, class Argument>
decltype(auto) In(Argument& argument)
{
    if constexpr (!std::is_same_v<Argument, NEXContainerHandle>)
        return (argument);
    else if constexpr (std::is_pointer_v<Parameter>)
        return argument ? &RequireHandle<std::remove_pointer_t<Parameter>>(argument) : nullptr;
    else
        return RequireHandle<std::remove_reference_t<Parameter>>(argument);
}

/// A body's result as the procedure's.
template <class Value>
Value Out(Value value)
{
    return value;
}

template <class Object>
NEXContainerHandle Out(Ref<Object> object)
{
    return const_cast<std::remove_const_t<Object>*>(object.Detach());
}

template <class Body, class Answer, class... Parameters, class Arguments>
Answer Run(Answer (Body::*)(Parameters...) const, Arguments& arguments)
{
    return [&]<size_t... index>(std::index_sequence<index...>)
    {
        return Body()(In<Parameters>(std::get<index>(arguments))...);
    }
    (std::index_sequence_for<Parameters...>());
}

template <class Body, class Result, class... Parameters>
Result Procedure(Parameters... parameters) noexcept
{
    std::tuple<Parameters&...> arguments(parameters...);
    const auto run = [&] { return Run(&Body::operator(), arguments); };
    using Answer = decltype(run());
    if constexpr (std::is_void_v<Result>)
        NEXGuardOr(false, [&] { return run(), true; });
    else if constexpr (!std::is_same_v<Result, NEXErrorHandle> || std::is_same_v<Answer, NEXErrorHandle>)
        return NEXGuardOr(Result(), [&] { return Out(run()); });
    else if constexpr (std::is_void_v<Answer>)
        return NEXGuard(run);
    else
        return NEXGuard([&] { *std::get<sizeof...(Parameters) - 1>(arguments) = Out(run()); });
}

} // namespace Serving

/// Makes a lambda without captures the procedure of a row.
///
/// Where the row has a handle, the lambda takes the object: by reference when it must be there, else by pointer. What
/// the lambda throws becomes the row's error; what it answers goes into the row's last parameter, or is the result of
/// a row that cannot fail. A `Ref` leaves as a handle with its reference.
template <class Result, class... Parameters, class Body>
void Serve(NEXProc<Result(Parameters...)>& proc, Body)
{
    Result (*const procedure)(Parameters...) = &Serving::Procedure<Body, Result, Parameters...>;
    proc.row.address = reinterpret_cast<NEXProcAddress>(procedure);
}

/// Serves the `AddRef` and `Release` of a table that counts engine objects.
template <class Procs>
void ServeCounting(Procs& procs)
{
    Serve(procs.AddRef, [](EngineObject* object) { return object ? object->AddRef() : 0; });
    Serve(procs.Release, [](EngineObject* object) { Ref<EngineObject>::Adopt(object); });
}
