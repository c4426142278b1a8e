// The methods of an engine object belong to its class. They are asked for once for each class, and kept here.
#pragma once

#include "enginebinding/CNEXStringAtom.h"
#include "enginebinding/LazyTerminate.h"
#include "enginebinding/Platform.h"
#include "sdk/engine/NEXClient.h"

#include <vector>

/// Asks for the rows' methods in the class of `handle`; false as soon as one is missing.
bool NEXFillClassMethodTable(std::span<NEXProcRow> rows, NEXContainerHandle handle);

inline namespace NEX_NT_MT {

/// The methods that one kind of wrapper uses, as one engine class has them.
class NEXVTabGeneric : public CNEXVirtualClientBase {
public:
    bool IsFor(const char* className) const { return fClassName.GetText() == className; }
    bool IsStale() const;
    bool IsValid() const { return fValid; }
    void NEXRefillClassMethodTable(NEXContainerHandle handle);

private:
    virtual bool Fill(NEXContainerHandle handle) = 0;

    CNEXStringAtom fClassName;
    uint32_t fStamp = 0;
    bool fValid = false;
};

/// The method tables of one kind of wrapper: one for each engine class met since the binder started.
class NEXVTabListGeneric : public LazyTerminate {
public:
    void Terminate() override;

protected:
    /// The current table of the handle's class; null when it lacks a method.
    const NEXVTabGeneric* Find(NEXContainerHandle handle);

private:
    virtual std::unique_ptr<NEXVTabGeneric> NewNode() const = 0;
    NEXVTabGeneric* Add(NEXContainerHandle handle);

    Platform::CriticalSection fLock;
    std::vector<std::unique_ptr<NEXVTabGeneric>> fNodes;
};

template <class Methods>
class TDelVTabList final : public NEXVTabListGeneric {
public:
    const Methods* GetMethods(NEXContainerHandle handle)
    {
        const auto* node = static_cast<const Node*>(Find(handle));
        return node ? &node->methods : nullptr;
    }

private:
    struct Node final : NEXVTabGeneric {
        Methods methods;

        bool Fill(NEXContainerHandle handle) override
        {
            auto rows = NEXRowsOf(Methods());
            if (!NEXFillClassMethodTable(rows, handle))
                return false;
            methods = std::bit_cast<Methods>(rows);
            return true;
        }
    };

    std::unique_ptr<NEXVTabGeneric> NewNode() const override { return std::make_unique<Node>(); }
};

} // namespace NEX_NT_MT

template <class Methods>
inline TDelVTabList<Methods> gNEXVTabList;

/// The methods of a container's class, which stay in place until the binder stops; null when one is missing.
template <class Methods>
const Methods* NEXGetClassMethodTable(NEXContainerHandle handle)
{
    return gNEXVTabList<Methods>.GetMethods(handle);
}
