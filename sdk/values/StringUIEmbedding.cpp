/*
 * Replaces each embedded "<XXXX>", four hexadecimal digits in angle brackets, with the UTF-16 unit
 * it names, in one pass from left to right.
 */
#include "sdk/values/StringUIEmbedding.h"

#include <charconv>
#include <optional>

namespace {

constexpr size_t kEmbeddingLength = 6;

std::optional<char16_t> LeadingEmbeddedUnit(std::u16string_view text)
{
    // The length test must come first, as it guards both character accesses.
    if (text.size() < kEmbeddingLength || text.front() != '<' || text[kEmbeddingLength - 1] != '>')
        return std::nullopt;
    const std::string digits = XoString::FromWide(text.substr(1, kEmbeddingLength - 2)).GetPlatformString();
    const char* end = digits.data() + digits.size();
    uint16_t unit = 0;
    // Parsing must use up all the digits: "<0041>" gives "A", while "<00g1>" stops at "g" and
    // stays text.
    return std::from_chars(digits.data(), end, unit, 16).ptr == end ? std::optional<char16_t>(unit) : std::nullopt;
}

} // namespace

XoString StringUIEmbedding::ConvertEmbeddedCharacters(const XoString& text)
{
    const WideString units = text.GetWideString();
    WideString converted;
    for (std::u16string_view rest = units; !rest.empty();) {
        const std::optional<char16_t> embedded = LeadingEmbeddedUnit(rest);
        converted += embedded.value_or(rest.front());
        // A failed match skips one unit only, so "<<0041>" still becomes "<A".
        rest.remove_prefix(embedded ? kEmbeddingLength : 1);
    }
    // A name without embeddings keeps its very bytes.
    return converted == units ? text : XoString::FromWide(converted);
}
