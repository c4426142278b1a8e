// Testing MathML, and repairing it so that the children of layout elements are rows.
#pragma once

#include <string>

namespace tinyxml2 {
class XMLDocument;
}

namespace MathMarkup {

/// Whether the markup is one math element that holds nothing forbidden; its structure is not looked at. `errorText`
/// is emptied when it is, and gets the parser's message when it is no XML.
bool IsValid(const std::string& markup, std::string* errorText);

/// Repairs a tree as far as it can; false when it has no root, text or another element beside the root, or an element
/// that cannot be repaired.
bool Repair(tinyxml2::XMLDocument& document);

/// Replaces the markup by its repaired form; false, leaving it alone, when it cannot be parsed or repaired.
bool Sanitize(std::string* markup);

} // namespace MathMarkup
