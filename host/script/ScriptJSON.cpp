/*
 * Converts script values to JSON text and back, and puts into words what a property accepts.
 * Writing is recursive: one function tries the kinds of value in turn, and an object that it meets
 * has its properties fetched and sent through the same function. Reading is guided by the property
 * as well as by the JSON, since one string can stand for a stream, an enumerator or plain text.
 * Reading handles scalars and one level of list and builds no objects, so not everything that is
 * written can be read back.
 */
#include "host/script/ScriptJSON.h"

#include "host/script/ScriptDispatcher.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/StreamUtil.h"
#include "sdk/swatches/ISwatchUtils.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>

namespace {

using JSON = nlohmann::ordered_json;

// Declared ahead because it and ObjectToJSON call each other.
JSON ToJSON(const ScriptData& value);

/// A whole number is written without a fraction.
JSON NumberToJSON(const ScriptData& value)
{
    XoReal real = 0;
    int32_t whole = 0;
    // This is the last kind that ToJSON tries, so a value that fits no kind at all becomes null
    // here.
    if (value.GetUnit(&real, ScriptUnit::kHorizontal) != kSuccess)
        return nullptr;
    // A real that converts to a 32-bit integer is written as one: 12.0 gives 12, while 0.5 stays
    // 0.5.
    return ScriptData().SetXoReal(real).GetInt32(&whole) == kSuccess ? JSON(whole) : JSON(real);
}

JSON ObjectToJSON(const InterfacePtr<IScript>& object)
{
    // A swatch stops the recursion with its name, which is also the form that a reader can turn
    // back into a value.
    if (object->IsObjectType(kSwatchObject, {}))
        return UtilsBoss::QueryUtils<ISwatchUtils>()->GetSwatchName(GetUIDRef(object)).GetUTF8String();
    JSON properties = JSON::object();
    for (const auto& member : ScriptElements::GetProperties(object->GetObjectType()))
        properties[member.element->name] = ToJSON(ScriptDispatcher().Get(object, member.element->id).value);
    return properties;
}

JSON StreamToJSON(IXoStream* stream)
{
    std::string digits;
    for (const uint8_t byte : stream->ReadBytes())
        digits += fmt::format("{:02x}", byte);
    return digits;
}

JSON ToJSON(const ScriptData& value)
{
    if (bool flag = false; value.GetBoolean(&flag) == kSuccess)
        return flag;
    if (ScriptID enumerator = 0; value.GetEnumeration(&enumerator) == kSuccess)
        return ScriptElements::Spell(enumerator);
    if (XoString text; value.GetXoString(&text) == kSuccess)
        return text.GetUTF8String();
    if (ScriptData::List items; value.GetList(&items) == kSuccess) {
        JSON array = JSON::array();
        for (const ScriptData& item : items)
            array.push_back(ToJSON(item));
        return array;
    }
    if (const InterfacePtr<IScript> object = value.QueryObject())
        return ObjectToJSON(object);
    if (const InterfacePtr<IXoStream> stream = value.QueryStream())
        return StreamToJSON(stream);
    return NumberToJSON(value);
}

ScriptData ReadStream(std::string_view digits)
{
    std::string bytes;
    // Takes two digits a turn, so "0aff" gives the bytes 0x0a and 0xff. A pair that is not
    // hexadecimal ends the loop early, and an odd last digit is never taken. Either way digits are
    // left over, which the return below turns into the empty value instead of a shortened stream.
    for (; digits.size() >= 2; digits.remove_prefix(2)) {
        uint8_t byte = 0;
        if (std::from_chars(digits.data(), digits.data() + 2, byte, 16).ptr != digits.data() + 2)
            break;
        bytes += static_cast<char>(byte);
    }
    return digits.empty() ? ScriptData().SetStream(StreamUtil::CreateMemoryStreamRead(bytes)) : ScriptData();
}

ScriptData ReadWord(const std::string& word, const ScriptProperty& property)
{
    if (property.type == ScriptType::kStream)
        return ReadStream(word);
    for (const ScriptEnumerator& enumerator : property.enumerators)
        if (ScriptElements::IsNamed(enumerator.id, enumerator.name, word))
            return ScriptData().SetEnumeration(enumerator.id);
    // A word that matches no enumerator is still returned as a string, even for an enumeration
    // property, so the caller gets no error from here.
    return ScriptData().SetXoString(XoString::Plain(word));
}

ScriptData ReadScalar(const JSON& json, const ScriptProperty& property)
{
    if (json.is_boolean())
        return ScriptData().SetBoolean(json.get<bool>());
    if (json.is_number())
        return ScriptData().SetXoReal(json.get<XoReal>());
    return json.is_string() ? ReadWord(json.get<std::string>(), property) : ScriptData();
}

} // namespace

std::string WriteScriptJSON(const ScriptData& value)
{
    return ToJSON(value).dump();
}

ScriptData ReadScriptJSON(const std::string& text, const ScriptProperty& property)
{
    // With exceptions turned off, bad JSON comes back as a discarded value. The raw text is then
    // read as a word, so Black needs no quotes, whereas 12 is a number and "12" in quotes is a
    // string.
    const JSON json = JSON::parse(text, nullptr, false);
    if (json.is_discarded())
        return ReadWord(text, property);
    if (!json.is_array())
        return ReadScalar(json, property);
    ScriptData::List items;
    // Items go through ReadScalar and not through this function, so a nested list becomes an empty
    // item: [1, [2]] gives 1 and an empty value.
    for (const JSON& item : json)
        items.push_back(ReadScalar(item, property));
    return ScriptData().SetList(std::move(items));
}

std::string DescribeValues(const ScriptProperty& property)
{
    switch (property.type) {
    case ScriptType::kBoolean:
        return "true or false";
    case ScriptType::kInteger:
        return "a whole number";
    case ScriptType::kReal:
        return "a number";
    case ScriptType::kString:
        return "a string, in double quotes if it looks like other JSON";
    case ScriptType::kNumbers:
        return "a list of numbers";
    case ScriptType::kSwatch:
        return "the name of a swatch";
    case ScriptType::kStream:
        return "a string of hexadecimal digits";
    case ScriptType::kPreferences:
        return "no value";
    // The one type whose description depends on the property; it is built below from the names and
    // codes of its enumerators.
    case ScriptType::kEnumeration:
        break;
    }
    std::vector<std::string> names;
    for (const ScriptEnumerator& enumerator : property.enumerators)
        names.push_back(fmt::format("{} ({})", enumerator.name, ScriptElements::Spell(enumerator.id)));
    return fmt::format("one of {}", fmt::join(names, ", "));
}
