/*
 * Translates between stroke type classes and script enumerators, of which it knows two, solid and
 * dashed.
 */
#include "host/core/BossTable.h"
#include "sdk/script/GraphicAttrScriptUtility.h"

namespace {

class StrokeTypeScriptUtils final : public CXoUnknown<IStrokeTypeScriptUtils> {
public:
    using CXoUnknown::CXoUnknown;

    ScriptData ToScriptData(ClassID strokeType) const override
    {
        // Every class other than the dashed one is reported as solid, so a third class would come
        // back from FromScriptData as kSolidStrokeType.
        return ScriptData().SetEnumeration(strokeType == kDashedStrokeType ? kDashedStrokeEnumerator
                                                                           : kSolidStrokeEnumerator);
    }

    ErrorCode FromScriptData(const ScriptData& value, ClassID* strokeType) const override
    {
        // Starts at 0 so that a value holding no enumerator is turned down by the check below. The
        // output is written only after that check.
        ScriptID enumerator = 0;
        value.GetEnumeration(&enumerator);
        if (enumerator != kSolidStrokeEnumerator && enumerator != kDashedStrokeEnumerator)
            return kInvalidScriptValueError;
        *strokeType = enumerator == kDashedStrokeEnumerator ? kDashedStrokeType : kSolidStrokeType;
        return kSuccess;
    }
};

HOST_IMPLEMENTATION(StrokeTypeScriptUtils);

const BossTable kBosses{AddTo(kUtilsBoss, {{IID_ISTROKETYPESCRIPTUTILS, Host("StrokeTypeScriptUtils")}})};

} // namespace
