// sdk/json is the JSON serialiser. It needs nothing else of the host.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Tavrix::serialize {

/// A value is missing, or is not of the type that was asked for.
struct JsonError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A JSON value; null by default. Texts are UTF-8.
class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::map<std::string, JsonValue>;

    JsonValue() = default;
    JsonValue(bool value) : fValue(value) {}
    JsonValue(int32_t value) : fValue(double(value)) {}
    JsonValue(double value) : fValue(value) {}
    JsonValue(const char* text) : fValue(std::string(text)) {}
    JsonValue(std::string text) : fValue(std::move(text)) {}
    JsonValue(Array elements) : fValue(std::move(elements)) {}
    JsonValue(Object members) : fValue(std::move(members)) {}

    /// Each throws `JsonError` for a value of another type.
    bool GetBool() const { return Get<bool>(); }
    double GetNumber() const { return Get<double>(); }
    const std::string& GetString() const { return Get<std::string>(); }
    const Array& GetArray() const { return Get<Array>(); }
    /// The number, truncated; one that does not fit counts as of another type.
    int32_t GetInt32() const;

    /// The member of that name; null when there is none, or this is no object.
    const JsonValue* Find(const std::string& name) const;
    /// The same, but it throws `JsonError` in place of answering null.
    const JsonValue& operator[](const std::string& name) const;

    /// Calls `visitor` with what is held.
    template <class Visitor>
    auto Visit(Visitor visitor) const
    {
        return std::visit(visitor, fValue);
    }

private:
    template <class Type>
    const Type& Get() const
    {
        if (!std::holds_alternative<Type>(fValue))
            throw JsonError("A JSON value is of the wrong type.");
        return std::get<Type>(fValue);
    }

    std::variant<std::nullptr_t, bool, double, std::string, Array, Object> fValue;
};

/// Nothing for a text that is no JSON, or that nests deeper than `maxDepth`.
std::optional<JsonValue> JsonDecode(std::string_view text, int32_t maxDepth = 500);
/// One line, with the members in the order of their names.
std::string JsonEncode(const JsonValue& value);

/// What `read` makes of a value; nothing when it finds a member missing or of the wrong type.
template <class Read>
auto TryRead(const JsonValue& value, Read read) -> std::optional<decltype(read(value))>
{
    try {
        return read(value);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

/// The same for a text, which may also be no JSON at all.
template <class Read>
auto TryDecode(std::string_view text, Read read)
{
    const std::optional<JsonValue> value = JsonDecode(text);
    return value ? TryRead(*value, read) : std::nullopt;
}

/// The member of that name, if it is a string.
std::optional<std::string> FindString(const JsonValue& object, const std::string& name);

} // namespace Tavrix::serialize
