#pragma once

#include "enginebinding/NEXWrapper.h"
#include "sdk/engine/POSProcs.h"

/// Engine objects under atoms as keys, to be read only.
class CRWQConstDictionary : public NEXClassWrapper<RWQConstDictionaryMethods> {
public:
    using NEXWrapper::NEXWrapper;

    size_t GetCount() const { return Ask(&RWQConstDictionaryMethods::GetCount); }
    CNEXStringAtom GetNthKey(size_t index) const { return {Ask(&RWQConstDictionaryMethods::GetNthKey, index), kAdopt}; }
    /// Empty when the key is missing.
    CNEXContainerRef GetValue(const CNEXStringAtom& key) const
    {
        return CNEXContainerRef(Ask(&RWQConstDictionaryMethods::GetValue, key.Get()), kAdopt);
    }
};

class CRWQDictionary : public NEXClassWrapper<RWQDictionaryMethods, CRWQConstDictionary> {
public:
    using NEXClassWrapper<RWQDictionaryMethods, CRWQConstDictionary>::NEXWrapper;

    /// A new dictionary with the entries of `source`, if that is not empty.
    static CRWQDictionary NewDictionary(const CRWQConstDictionary& source = {});

    /// The dictionary keeps a reference to the value.
    void SetValue(const CNEXStringAtom& key, const CNEXContainerRef& value) const
    {
        Call(&RWQDictionaryMethods::SetValue, key.Get(), value.Get());
    }
};

inline namespace NEX_NT_MT {

/// The keys of a port's colour-conversion options, which are atoms while the binder runs.
class TDX_CCO_keys final : public LazyTerminate {
public:
    static const TDX_CCO_keys& Instance();

    bool Init() override;
    void Terminate() override;

    /// Its value is a `CTDXColorSpaceList` of the inks in use.
    CNEXStringAtom TDXCCOInkList;
};

} // namespace NEX_NT_MT
