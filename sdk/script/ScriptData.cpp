/*
 * Holds one script value in a variant and checks its type on the way out. Setters replace the held
 * value and return the object for chaining; getters that fail leave the caller's output unchanged.
 * Numbers are matched more loosely than other types, since `GetInt32` reads through `GetXoReal`,
 * and that through `GetUnit`.
 */
#include "sdk/script/ScriptData.h"

#include <limits>

template <class Value>
ScriptData& ScriptData::Set(Value value)
{
    fValue.emplace<Value>(std::move(value));
    return *this;
}

template <class Value>
ErrorCode ScriptData::Get(Value* value) const
{
    // Only the exact type matches, so an integer 1 is not accepted as a boolean.
    if (!std::holds_alternative<Value>(fValue))
        return kInvalidScriptValueError;
    *value = std::get<Value>(fValue);
    return kSuccess;
}

ScriptData& ScriptData::SetBoolean(bool value)
{
    return Set(value);
}

ScriptData& ScriptData::SetInt32(int32_t value)
{
    return Set(value);
}

ScriptData& ScriptData::SetXoReal(XoReal value)
{
    return Set(value);
}

ScriptData& ScriptData::SetUnit(XoReal points, ScriptUnit unit)
{
    // The unit itself is not kept, only whether the number is plain or a measurement in points.
    return unit == ScriptUnit::kPlainNumber ? Set(points) : Set(Measurement{points});
}

ScriptData& ScriptData::SetEnumeration(ScriptID enumerator)
{
    return Set(enumerator);
}

ScriptData& ScriptData::SetXoString(const XoString& text)
{
    return Set(XoString::Plain(text.GetPlatformString()));
}

ScriptData& ScriptData::SetWideString(const WideString& text)
{
    return SetXoString(XoString::FromWide(text));
}

ScriptData& ScriptData::SetList(List items)
{
    return Set(std::move(items));
}

ScriptData& ScriptData::SetObject(IScript* object)
{
    return Set(InterfacePtr<IScript>::Share(object));
}

ScriptData& ScriptData::SetStream(IXoStream* stream)
{
    return Set(InterfacePtr<IXoStream>::Share(stream));
}

ErrorCode ScriptData::GetBoolean(bool* value) const
{
    return Get(value);
}

ErrorCode ScriptData::GetInt32(int32_t* value) const
{
    using Limits = std::numeric_limits<int32_t>;
    XoReal real = 0;
    // A real 3.0 gives 3, while 2.5 and 3000000000 fail. The range test has to precede the cast,
    // which is undefined for values that do not fit.
    if (GetXoReal(&real) != kSuccess || real != std::trunc(real) || real < Limits::min() || real > Limits::max())
        return kInvalidScriptValueError;
    *value = static_cast<int32_t>(real);
    return kSuccess;
}

ErrorCode ScriptData::GetXoReal(XoReal* value) const
{
    return GetUnit(value, ScriptUnit::kPlainNumber);
}

ErrorCode ScriptData::GetUnit(XoReal* points, ScriptUnit unit) const
{
    // NaN makes a type that matches no branch fail the finite test below. A measurement of 12
    // points read as a plain number ends that way, while a plain 12 read with a unit gives 12
    // points.
    XoReal number = std::numeric_limits<XoReal>::quiet_NaN();
    if (GetType() == kInt32)
        number = std::get<int32_t>(fValue);
    else if (GetType() == kReal)
        number = std::get<XoReal>(fValue);
    else if (GetType() == kUnit && unit != ScriptUnit::kPlainNumber)
        number = std::get<Measurement>(fValue).points;
    if (!std::isfinite(number))
        return kInvalidScriptValueError;
    *points = number;
    return kSuccess;
}

ErrorCode ScriptData::GetEnumeration(ScriptID* enumerator) const
{
    return Get(enumerator);
}

ErrorCode ScriptData::GetXoString(XoString* text) const
{
    return Get(text);
}

ErrorCode ScriptData::GetList(List* items) const
{
    return Get(items);
}

InterfacePtr<IScript> ScriptData::QueryObject() const
{
    InterfacePtr<IScript> object;
    // The error can be dropped, because a mismatch leaves the pointer empty.
    Get(&object);
    return object;
}

InterfacePtr<IXoStream> ScriptData::QueryStream() const
{
    InterfacePtr<IXoStream> stream;
    Get(&stream);
    return stream;
}
