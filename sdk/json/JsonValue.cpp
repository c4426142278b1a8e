/*
 * Converts between JSON text and `JsonValue`, leaving the parsing and writing of text to
 * nlohmann's library. `Import` and `Export` walk the two trees recursively. Inside, a missing
 * member or a wrong type travels as `JsonError`; `JsonDecode` and `FindString` turn it into an
 * empty result.
 */
#include "sdk/json/JsonValue.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace Tavrix::serialize {

namespace {

using nlohmann::json;

// Judges the number without its fraction, so 2147483647.5 fits. NaN fails both comparisons.
bool FitsInt32(double number)
{
    return std::trunc(number) >= INT32_MIN && std::trunc(number) <= INT32_MAX;
}

JsonValue Import(const json& value, int32_t depthLeft)
{
    // Only arrays and objects use up depth: with a limit of 1, [1] passes and [[1]] throws.
    if (value.is_structured() && depthLeft == 0)
        throw JsonError("A JSON text nests too deeply.");
    if (value.is_array()) {
        JsonValue::Array elements;
        for (const json& element : value)
            elements.push_back(Import(element, depthLeft - 1));
        return elements;
    }
    if (value.is_object()) {
        JsonValue::Object members;
        for (const auto& member : value.items())
            members.emplace(member.key(), Import(member.value(), depthLeft - 1));
        return members;
    }
    if (value.is_string())
        return value.get<std::string>();
    // Integers become doubles too, so those beyond 2^53 may lose their last digits.
    if (value.is_number())
        return value.get<double>();
    return value.is_boolean() ? JsonValue(value.get<bool>()) : JsonValue();
}

struct Export {
    // Takes null, booleans and strings; the overloads below are preferred for the other types.
    json operator()(const auto& plain) const { return plain; }

    json operator()(double number) const
    {
        // Whole numbers are written without a fraction, 5.0 as 5. The range test comes first
        // because casting a double that does not fit is undefined.
        return FitsInt32(number) && number == std::trunc(number) ? json(int32_t(number)) : json(number);
    }

    json operator()(const JsonValue::Array& elements) const
    {
        json array = json::array();
        for (const JsonValue& element : elements)
            array.push_back(element.Visit(*this));
        return array;
    }

    json operator()(const JsonValue::Object& members) const
    {
        json object = json::object();
        for (const auto& [name, member] : members)
            object[name] = member.Visit(*this);
        return object;
    }
};

} // namespace

int32_t JsonValue::GetInt32() const
{
    if (!FitsInt32(GetNumber()))
        throw JsonError("A JSON number is out of range.");
    return static_cast<int32_t>(GetNumber());
}

const JsonValue* JsonValue::Find(const std::string& name) const
{
    // Null for a value that is no object, which is why `operator[]` reports that case as a missing
    // member.
    const Object* members = std::get_if<Object>(&fValue);
    return members && members->contains(name) ? &members->at(name) : nullptr;
}

const JsonValue& JsonValue::operator[](const std::string& name) const
{
    const JsonValue* member = Find(name);
    if (!member)
        throw JsonError("A JSON object lacks \"" + name + "\".");
    return *member;
}

std::optional<JsonValue> JsonDecode(std::string_view text, int32_t maxDepth)
{
    // The library throws its own exceptions for malformed text, and `Import` throws `JsonError`
    // for depth; both end as nothing.
    try {
        return Import(json::parse(text), maxDepth);
    } catch (const json::exception&) {
        return std::nullopt;
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

std::string JsonEncode(const JsonValue& value)
{
    // Bytes that are not valid UTF-8 become replacement characters; the library's default would
    // throw.
    return value.Visit(Export()).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<std::string> FindString(const JsonValue& object, const std::string& name)
{
    return TryRead(object, [&](const JsonValue& value) { return value[name].GetString(); });
}

} // namespace Tavrix::serialize
