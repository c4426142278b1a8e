/*
 * Copies dictionaries entry by entry and keeps the shared key atoms, which are usable only between
 * Init and Terminate.
 */
#include "enginebinding/CRWQDictionary.h"

namespace {

TDX_CCO_keys gKeys;

} // namespace

CRWQDictionary CRWQDictionary::NewDictionary(const CRWQConstDictionary& source)
{
    auto dictionary = NEXNew<CRWQDictionary>(&RWQDictionaryFactoryProcs::NewDictionary);
    // Zero covers both a failed creation and an empty source, so the loop never touches an empty
    // wrapper.
    const size_t count = dictionary && source ? source.GetCount() : 0;
    for (size_t index = 0; index < count; ++index) {
        const CNEXStringAtom key = source.GetNthKey(index);
        dictionary.SetValue(key, source.GetValue(key));
    }
    return dictionary;
}

const TDX_CCO_keys& TDX_CCO_keys::Instance()
{
    return gKeys;
}

bool TDX_CCO_keys::Init()
{
    TDXCCOInkList = CNEXStringAtom(kTDXCCOInkListKey);
    return static_cast<bool>(TDXCCOInkList);
}

void TDX_CCO_keys::Terminate()
{
    // Gives the atom back now instead of at static destruction.
    TDXCCOInkList = {};
}
