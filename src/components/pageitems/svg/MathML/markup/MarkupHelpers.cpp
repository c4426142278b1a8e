/*
 * Answers questions about a text by parsing it into a temporary document, and changes a text
 * through EditRoot, which prints the tree back with its references intact. FlattenNestedMrows is
 * the exception: it works on a tree that the caller owns and prints.
 */
#include "components/pageitems/svg/MathML/markup/MarkupHelpers.h"

#include "components/pageitems/svg/MathML/markup/EditableMarkup.h"

#include <algorithm>
#include <fmt/core.h>

using namespace tinyxml2;

namespace MathMarkup {

namespace {

constexpr const char* kMathMLNamespace = "http://www.w3.org/1998/Math/MathML";

/// The row that is all that `row` holds, or null.
XMLElement* SoleInnerRow(XMLElement& row)
{
    // Text or a comment beside the inner row counts as a sibling too, and keeps the two rows
    // apart.
    XMLElement* inner = row.FirstChildElement("mrow");
    return inner && !inner->PreviousSibling() && !inner->NextSibling() ? inner : nullptr;
}

void ReplaceAttribute(XMLElement& element, const char* name, const std::string& value)
{
    if (element.Attribute(name))
        element.SetAttribute(name, value.c_str());
}

} // namespace

bool IsXML(const std::string& text)
{
    return !WhyNotXML(text);
}

const char* WhyNotXML(const std::string& text)
{
    // Empty text is an error to the parser, and so is reported as no XML.
    XMLDocument document;
    switch (ParseMarkup(document, text)) {
    case XML_SUCCESS:
        return nullptr;
    // Well-formed, but deeper than the parser follows.
    case XML_ELEMENT_DEPTH_EXCEEDED:
        return "$$$/MathML/TooDeep";
    default:
        return "$$$/MathML/NotXML";
    }
}

std::optional<std::string> GetRootAttribute(const std::string& text, const char* name)
{
    XMLDocument document;
    if (ParseMarkup(document, text) != XML_SUCCESS)
        return std::nullopt;
    // A missing attribute and an empty one both give "". The value is copied into the result
    // before the document that owns it goes away.
    const char* value = document.RootElement() ? document.RootElement()->Attribute(name) : nullptr;
    return value ? value : "";
}

bool SetRootAttribute(std::string* text, const char* name, const std::string& value)
{
    return EditRoot(text, [&](XMLElement& root) { root.SetAttribute(name, value.c_str()); });
}

void PrepareForExport(std::string* mathML)
{
    // The subtree includes the root, so its id goes too. An xmlns that is already there is
    // overwritten.
    EditRoot(mathML, [](XMLElement& root) {
        for (XMLElement* element : SubtreeOf(root))
            element->DeleteAttribute("id");
        root.SetAttribute("xmlns", kMathMLNamespace);
    });
}

void FlattenNestedMrows(XMLElement& element)
{
    for (XMLElement* row : ChildrenOf(element, "mrow")) {
        // Repeats until the row holds something other than a lone row, so three nested rows around
        // an mi become one. `element` itself is not merged, even if it is a row.
        while (XMLElement* inner = SoleInnerRow(*row)) {
            // Inserting a child elsewhere unlinks it from its old parent, which moves FirstChild
            // on and ends the loop. The inner row must be empty before it is deleted, since
            // deletion takes its descendants along.
            while (XMLNode* child = inner->FirstChild())
                row->InsertEndChild(child);
            row->DeleteChild(inner);
        }
        FlattenNestedMrows(*row);
    }
}

void SetSVGRootSize(std::string* svg, double width, double height)
{
    EditRoot(svg, [&](XMLElement& root) {
        // Six significant digits are written: 12.3456789 becomes "12.3457px". The old value is
        // replaced whole, with its unit.
        ReplaceAttribute(root, "width", fmt::format("{:g}px", static_cast<float>(width)));
        ReplaceAttribute(root, "height", fmt::format("{:g}px", static_cast<float>(height)));
        ReplaceAttribute(root, "style", "vertical-align: 1ex;");
    });
}

bool HasPlaceholder(const std::string& mathML)
{
    XMLDocument document;
    if (ParseMarkup(document, mathML) != XML_SUCCESS || !document.RootElement())
        return false;
    const XMLElements elements = SubtreeOf(*document.RootElement());
    // The attribute has to read as true; "false" does not count, nor does a missing one.
    return std::any_of(elements.begin(), elements.end(),
                       [](const XMLElement* element) { return element->BoolAttribute("data-mml-placeholder"); });
}

} // namespace MathMarkup
