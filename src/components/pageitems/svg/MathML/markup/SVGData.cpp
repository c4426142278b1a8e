/*
 * Converts a typeset expression between SVGData and its two JSON forms. Both readers share Decode
 * and differ in the function that turns a size into points; ToJSON writes the form that FromJSON
 * reads.
 */
#include "components/pageitems/svg/MathML/markup/SVGData.h"

#include "sdk/json/JsonValue.h"

#include <charconv>

using namespace Tavrix::serialize;

namespace {

constexpr float kPointsPerEx = 7.155f;
constexpr size_t kUnitLength = 2;

double PointsOfExText(const JsonValue& value)
{
    const std::string& text = value.GetString();
    // Cuts off the two letters of the unit: "2.5ex" leaves "2.5", and 2.5 * 7.155 is about 17.89
    // points. A text of one character is read whole; "ex" alone leaves nothing and is refused.
    const size_t length = text.size() < kUnitLength ? text.size() : text.size() - kUnitLength;
    double ex = 0;
    if (std::from_chars(text.data(), text.data() + length, ex).ec != std::errc())
        throw JsonError("A size is no number.");
    return ex * kPointsPerEx;
}

std::optional<SVGData> Decode(std::string_view json, double (*toPoints)(const JsonValue&))
{
    return TryDecode(json, [toPoints](const JsonValue& object) {
        const XoRect bounds{0, 0, toPoints(object["width"]), toPoints(object["height"])};
        // The corner is (0, 0), so right and bottom are the width and height. Zero is allowed.
        for (const double size : {bounds.right, bounds.bottom})
            if (!std::isfinite(size) || size < 0)
                throw JsonError("A size is out of range.");
        return SVGData{object["svg_str"].GetString(), bounds};
    });
}

} // namespace

std::optional<SVGData> SVGData::FromMathJax(const std::string& json)
{
    // Going through c_str() is what ends the text at a zero byte; the string itself would pass on
    // what follows.
    return Decode(json.c_str(), PointsOfExText);
}

std::optional<SVGData> SVGData::FromJSON(const std::string& json)
{
    return Decode(json, [](const JsonValue& size) { return size.GetNumber(); });
}

std::string SVGData::ToJSON() const
{
    // Sizes are rounded to single precision, so reading them back may give slightly different
    // bounds.
    const auto single = [](XoReal size) { return JsonValue(double(static_cast<float>(size))); };
    return JsonEncode(
        JsonValue::Object{{"svg_str", svg}, {"width", single(bounds.Width())}, {"height", single(bounds.Height())}});
}
