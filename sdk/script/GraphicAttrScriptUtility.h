// What script providers need to get and set graphic attributes.
#pragma once

#include "sdk/document/GraphicAttributes.h"
#include "sdk/script/IScriptUtils.h"

inline constexpr XoIID IID_ISTROKETYPESCRIPTUTILS{23044};

inline constexpr ScriptID kSolidStrokeEnumerator = FourCC("sold");
inline constexpr ScriptID kDashedStrokeEnumerator = FourCC("dash");

/// Between the classes of stroke types and their enumerators.
class IStrokeTypeScriptUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ISTROKETYPESCRIPTUTILS;

    virtual ScriptData ToScriptData(ClassID strokeType) const = 0;
    /// `kInvalidScriptValueError` for a value that names no stroke type.
    virtual ErrorCode FromScriptData(const ScriptData& value, ClassID* strokeType) const = 0;
};

/// Gathers the attributes that one request sets on a page item, to apply them as one command.
class GraphicAttrScriptUtility {
public:
    explicit GraphicAttrScriptUtility(const IScript* target) : fItem(GetUIDRef(target)) {}

    /// The item's style, without what has been gathered.
    GraphicStyle GetStyle() const { return UtilsBoss::QueryUtils<IGraphicAttributeUtils>()->GetStyle(fItem); }

    /// `AddValue(&GraphicAttributes::lineWidth, 2.0)`.
    template <class Value>
    void AddValue(std::optional<Value> GraphicAttributes::*attribute, Value value)
    {
        fGathered.*attribute = std::move(value);
        fHasValues = true;
    }

    /// Succeeds at once when nothing was gathered.
    ErrorCode ApplyScriptCmd() const
    {
        return fHasValues ? UtilsBoss::QueryUtils<IGraphicAttributeUtils>()->Apply(fItem, fGathered) : kSuccess;
    }

private:
    UIDRef fItem;
    GraphicAttributes fGathered;
    bool fHasValues = false;
};
