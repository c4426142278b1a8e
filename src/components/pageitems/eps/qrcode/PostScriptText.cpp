/*
 * Turns raw bytes and calculator programs into PostScript source: `EscapePSString` works byte by
 * byte, and `WritePSObjectTree` item by item, calling itself for each nested procedure.
 */
#include "components/pageitems/eps/qrcode/PostScriptText.h"

#include <cmath>
#include <fmt/format.h>

namespace {

constexpr int kItemsOnALine = 15;

/// Any item but a procedure.
std::string FormatSimpleItem(const TDXCalculatorItem& item)
{
    if (const auto* integer = std::get_if<int32_t>(&item.value))
        return fmt::format("{} ", *integer);
    // Adding 0.0 turns a negative zero into plain 0. A whole value loses its fraction: 2.0 gives
    // "2", 0.5 gives "0.5000".
    if (const auto* real = std::get_if<float>(&item.value))
        return fmt::format("{:.{}f} ", *real + 0.0f, *real == std::trunc(*real) ? 0 : 4);
    if (const auto* truth = std::get_if<bool>(&item.value))
        return *truth ? "true " : "false ";
    return fmt::format("{} ", kTDXOperatorNames[static_cast<size_t>(std::get<TDXOperator>(item.value))]);
}

} // namespace

std::string EscapePSString(std::string_view bytes)
{
    // The two strings pair by index, so their order must stay the same.
    constexpr std::string_view kEscaped = "\b\t\n\f\r()\\", kEscapes = "btnfr()\\";
    constexpr uint8_t kFirstPlain = 0x1B, kLastPlain = 0x7E;
    std::string text;
    for (const char letter : bytes) {
        // Unsigned, since a negative `char` would be formatted with a minus sign: byte 0xE9 has to
        // give \351. Three digits keep a digit that follows out of the escape.
        const auto byte = static_cast<uint8_t>(letter);
        if (const size_t index = kEscaped.find(letter); index != std::string_view::npos)
            text += {'\\', kEscapes[index]};
        else if (byte >= kFirstPlain && byte <= kLastPlain)
            text += letter;
        else
            text += fmt::format("\\{:03o}", byte);
    }
    return text;
}

std::string WritePSObjectTree(const TDXCalculatorProcedure& tree)
{
    std::string text = "{\n";
    int itemsOnLine = 0;
    for (const TDXCalculatorItem& item : tree) {
        if (const auto* nested = std::get_if<TDXCalculatorProcedure>(&item.value)) {
            text += (itemsOnLine > 0 ? "\n" : "") + WritePSObjectTree(*nested) + "\n";
            // The nested procedure counts as the line's first item, so 14 simple ones follow
            // before the next break.
            itemsOnLine = 1;
            continue;
        }
        text += FormatSimpleItem(item);
        if (++itemsOnLine == kItemsOnALine) {
            text += '\n';
            itemsOnLine = 0;
        }
    }
    return text + "} ";
}
