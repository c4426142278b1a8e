#pragma once

#include "enginebinding/CNEXContainerRef.h"
#include "enginebinding/NEXBinder.h"
#include "enginebinding/NEXVTabList.h"

#include <tuple>

/// Calls a procedure whose last parameter is its result, raises its error, and answers that result.
template <class... Parameters, class... Arguments>
auto NEXAsk(const NEXProc<NEXErrorHandle(Parameters...)>& proc, Arguments&&... arguments)
{
    std::remove_pointer_t<std::tuple_element_t<sizeof...(Parameters) - 1, std::tuple<Parameters...>>> result{};
    NEXHandleError(proc(std::forward<Arguments>(arguments)..., &result));
    return result;
}

/// Calls a procedure that makes an object, and wraps the object; empty when the engine does not offer the table.
template <class Wrapper, class Procs, class Proc, class... Arguments>
Wrapper NEXNew(Proc Procs::*proc, Arguments&&... arguments)
{
    const Procs* procs = NEXTable<Procs>::Load();
    return procs ? Wrapper(NEXAsk(procs->*proc, std::forward<Arguments>(arguments)...), kAdopt) : Wrapper();
}

/// Raises the error of a call through an empty wrapper.
[[noreturn]] void NEXRaiseEmptyWrapper(const char* tableName, const char* method);

/// Where a wrapper's table comes from.
enum class NEXTableSource { kInterface, kClass };

/// A reference to an engine object together with a table of its operations, on top of those of `Base`. Without the
/// table the handle is released, so a wrapper that tests true can be called.
template <class Procs, NEXTableSource source, class Base>
class NEXWrapper : public Base {
public:
    NEXWrapper() = default;
    /// Takes over the caller's reference when `adopt` is set, else adds one.
    explicit NEXWrapper(NEXContainerHandle handle, bool adopt = false) : Base(handle, adopt) { AttachMethodTable(); }

protected:
    /// Calls an operation of the object and raises its error.
    template <class Proc, class... Arguments>
    void Call(Proc Procs::*proc, Arguments&&... arguments) const
    {
        NEXHandleError(Row(proc)(this->Get(), std::forward<Arguments>(arguments)...));
    }

    /// The same for an operation whose last parameter is its result.
    template <class Proc, class... Arguments>
    auto Ask(Proc Procs::*proc, Arguments&&... arguments) const
    {
        return NEXAsk(Row(proc), this->Get(), std::forward<Arguments>(arguments)...);
    }

    template <class Proc>
    const Proc& Row(Proc Procs::*proc) const
    {
        if (!this->Get())
            NEXRaiseEmptyWrapper(Procs::kName, (Procs().*proc).row.method);
        return fProcs->*proc;
    }

private:
    void AttachMethodTable()
    {
        if (!this->Get())
            return;
        if constexpr (source == NEXTableSource::kClass)
            fProcs = NEXGetClassMethodTable<Procs>(this->Get());
        else
            fProcs = NEXTable<Procs>::Load();
        if (!fProcs)
            this->Reset();
    }

    const Procs* fProcs = nullptr;
};

/// The base of a wrapper whose operations are one table for all objects.
template <class Procs, class Base = CNEXContainerRef>
using NEXInterfaceWrapper = NEXWrapper<Procs, NEXTableSource::kInterface, Base>;

/// The base of a wrapper whose operations are methods of the object's class.
template <class Methods, class Base = CNEXContainerRef>
using NEXClassWrapper = NEXWrapper<Methods, NEXTableSource::kClass, Base>;
