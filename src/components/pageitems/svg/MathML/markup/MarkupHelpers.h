// Small questions about MathML and SVG texts, and small changes to them. A text that is no XML is left as it is.
#pragma once

#include <optional>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace MathMarkup {

bool IsXML(const std::string& text);
/// The key of the message that says why the text is no XML; null when it is.
const char* WhyNotXML(const std::string& text);
/// The value of an attribute of the root; empty when it has none, and nothing when the text is no XML.
std::optional<std::string> GetRootAttribute(const std::string& text, const char* name);
/// False when the text has no root.
bool SetRootAttribute(std::string* text, const char* name, const std::string& value);

/// Removes all ids, and names the MathML namespace.
void PrepareForExport(std::string* mathML);
/// Merges each mrow below `element` that holds nothing but another. Only rows are descended into.
void FlattenNestedMrows(tinyxml2::XMLElement& element);
/// Rewrites those of the root's width, height and style that it has; the size is in pixels.
void SetSVGRootSize(std::string* svg, double width, double height);
bool HasPlaceholder(const std::string& mathML);

} // namespace MathMarkup
