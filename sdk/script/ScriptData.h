#pragma once

#include "sdk/script/IScript.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/values/XoString.h"

#include <variant>

/// What a measurement measures. Its value is always in points.
enum class ScriptUnit { kHorizontal = 0, kVertical = 1, kPlainNumber = 2, kStrokeLength = 5 };

/// One value on its way to or from a script.
class ScriptData {
public:
    using List = std::vector<ScriptData>;
    /// In the order of the alternatives of `fValue`.
    enum Type { kEmpty, kBoolean, kInt32, kReal, kUnit, kEnumeration, kString, kList, kObject, kStream };

    ScriptData() = default;
    explicit ScriptData(IScript* object) { SetObject(object); }

    Type GetType() const { return static_cast<Type>(fValue.index()); }

    /// Each replaces the value and answers this object, so that `ScriptData().SetInt32(1)` is a value.
    ScriptData& SetBoolean(bool value);
    ScriptData& SetInt32(int32_t value);
    ScriptData& SetXoReal(XoReal value);
    ScriptData& SetUnit(XoReal points, ScriptUnit unit);
    ScriptData& SetEnumeration(ScriptID enumerator);
    ScriptData& SetXoString(const XoString& text);
    ScriptData& SetWideString(const WideString& text);
    ScriptData& SetList(List items);
    ScriptData& SetObject(IScript* object);
    ScriptData& SetStream(IXoStream* stream);

    /// Each answers `kInvalidScriptValueError`, leaving its result alone, for a value of another type. Whole and real
    /// numbers convert into each other where nothing is lost; one that is not finite converts into nothing.
    ErrorCode GetBoolean(bool* value) const;
    ErrorCode GetInt32(int32_t* value) const;
    ErrorCode GetXoReal(XoReal* value) const;
    /// A number, or a measurement unless a plain number is wanted.
    ErrorCode GetUnit(XoReal* points, ScriptUnit unit) const;
    ErrorCode GetEnumeration(ScriptID* enumerator) const;
    /// The text is never translated.
    ErrorCode GetXoString(XoString* text) const;
    ErrorCode GetList(List* items) const;

    /// Null for a value of another type.
    InterfacePtr<IScript> QueryObject() const;
    InterfacePtr<IXoStream> QueryStream() const;

private:
    struct Measurement {
        XoReal points;
    };

    template <class Value>
    ScriptData& Set(Value value);
    template <class Value>
    ErrorCode Get(Value* value) const;

    std::variant<std::monostate, bool, int32_t, XoReal, Measurement, ScriptID, XoString, List, InterfacePtr<IScript>,
                 InterfacePtr<IXoStream>>
        fValue;
};
