// markup reads, repairs and rewrites the texts of math items: MathML, SVG and the panel's events. It needs no host.
#pragma once

#include <functional>
#include <string>
#include <tinyxml2.h>
#include <vector>

/// Parses MathML or SVG into `document`. Processing instructions in the text are meant for other programs and are
/// passed over, as MathJax passes over them; the parser would take them for misplaced XML declarations.
tinyxml2::XMLError ParseMarkup(tinyxml2::XMLDocument& document, const std::string& text);

/// A document that is parsed in order to be printed again. The parser knows only five named entities and would spoil
/// all others, so references are left as they are written, in the tree as in the printed text.
class EditableMarkup {
public:
    explicit EditableMarkup(const std::string& text) { ParseMarkup(fDocument, text); }

    tinyxml2::XMLDocument& GetDocument() { return fDocument; }
    /// Null when the text is no XML, or has no element.
    tinyxml2::XMLElement* GetRoot() { return fDocument.Error() ? nullptr : fDocument.RootElement(); }
    /// The document, indented.
    std::string Print();

private:
    tinyxml2::XMLDocument fDocument{false, tinyxml2::PRESERVE_WHITESPACE};
};

/// Lets `edit` change the root element, and prints the document back into `text`. False, leaving the text alone, when
/// there is no root.
bool EditRoot(std::string* text, const std::function<void(tinyxml2::XMLElement& root)>& edit);

using XMLElements = std::vector<tinyxml2::XMLElement*>;

/// The child elements, or those of one name, in document order.
XMLElements ChildrenOf(tinyxml2::XMLElement& parent, const char* name = nullptr);
/// An element and all below it, children before their parent.
XMLElements SubtreeOf(tinyxml2::XMLElement& top);

inline bool IsNamed(const tinyxml2::XMLElement* element, std::string_view name)
{
    return element && element->Name() == name;
}
