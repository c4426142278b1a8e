/*
 * Lists a collection by index and answers the one property that hands out a preference proxy. The
 * listing runs on a subclass's indexed methods; the property answer needs the three IDs that
 * `DefinePreference` stores beforehand.
 */
#include "sdk/script/IScriptProvider.h"

#include "sdk/script/IScriptUtils.h"

ErrorCode RepresentScriptProvider::AppendAllObjects(const IScriptRequestData* request, IScript* parent,
                                                    ScriptList& objects)
{
    const int32_t count = GetNumObjects(request, parent);
    ErrorCode error = kSuccess;
    // The first failure ends the loop, and objects appended before it stay in the list.
    for (int32_t n = 0; n < count && error == kSuccess; ++n)
        error = AppendNthObject(request, parent, n, objects);
    return error;
}

ErrorCode PrefsScriptProvider::AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target)
{
    // Both the property and the target's type must match, or the base class answers
    // `kUnknownScriptElementError`.
    if (property != fProperty || !target->IsObjectType(fParent, request->GetRequestContext()))
        return CScriptProvider::AccessProperty(property, request, target);
    if (!request->IsPropertyGet())
        return ScriptErrors()->ReportReadOnly(request, property);
    request->AppendReturnData(target, property, ScriptData(ScriptUtils()->CreateProxy(fType, target)));
    return kSuccess;
}

void PrefsScriptProvider::DefinePreference(ScriptID type, ScriptID property, ScriptID parent)
{
    fType = type;
    fProperty = property;
    fParent = parent;
}
