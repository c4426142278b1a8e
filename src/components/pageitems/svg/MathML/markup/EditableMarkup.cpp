/*
 * Turns XML text into a tinyxml2 tree and back again while keeping entity references as they were
 * written. ParseMarkup drops processing instructions before it parses. EditableMarkup parses with
 * entity decoding off, so Print has to escape the tree itself before it hands it to the printer.
 * EditRoot joins the two around a caller's change, and the element lists at the end let callers
 * walk a tree that they are changing.
 */
#include "components/pageitems/svg/MathML/markup/EditableMarkup.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

using namespace tinyxml2;

namespace {

/// Where the markup that starts at `open`, a "<", ends; npos when it does not. Quoted text, and the brackets of a
/// document type declaration, may hold a ">" of their own.
size_t EndOfMarkup(std::string_view text, size_t open)
{
    // These three end at a fixed terminator, whatever quotes they hold. The search starts behind
    // the opening, so the dashes of "<!-->" are not taken for its end as well.
    for (const auto& [start, end] : {std::pair{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}}) {
        if (text.substr(open).starts_with(start)) {
            const size_t found = text.find(end, open + strlen(start));
            return found == std::string_view::npos ? found : found + strlen(end);
        }
    }
    // Brackets count in declarations alone: in <!DOCTYPE math [<!ENTITY a "b">]> the first ">"
    // stands at depth 1 and is passed over, the second at depth 0 ends the markup.
    const bool declaration = text.substr(open).starts_with("<!");
    char quote = 0;
    int brackets = 0;
    for (size_t at = open + 1; at < text.size(); ++at) {
        const char letter = text[at];
        if (quote)
            quote = letter == quote ? 0 : quote;
        else if (letter == '"' || letter == '\'')
            quote = letter;
        else if (declaration && (letter == '[' || letter == ']'))
            brackets += letter == '[' ? 1 : -1;
        else if (letter == '>' && brackets <= 0)
            return at + 1;
    }
    return std::string_view::npos;
}

/// Whether the markup is a processing instruction for some program. An XML declaration is none: the parser reads it,
/// and refuses one out of place, as it refuses a processing instruction without a target.
bool IsProcessingInstruction(std::string_view markup)
{
    if (!markup.starts_with("<?"))
        return false;
    // The target runs up to white space or "?". That of <?xml-stylesheet ...?> is
    // "xml-stylesheet", which is longer than "xml" and so counts as an instruction; <?XML ?> does
    // not, since case is ignored.
    const std::string_view target = markup.substr(2, markup.find_first_of(" \t\r\n?", 2) - 2);
    const bool isXML = std::equal(target.begin(), target.end(), "xml", "xml" + 3, [](char letter, char lower) {
        return std::tolower(static_cast<unsigned char>(letter)) == lower;
    });
    return !target.empty() && !isXML;
}

std::string WithoutProcessingInstructions(std::string_view text)
{
    // Comments and CDATA sections are stepped over whole, so a "<?" inside them stays.
    std::string kept;
    size_t at = 0;
    for (size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', at)) {
        const size_t end = EndOfMarkup(text, open);
        if (end == std::string_view::npos)
            break;
        kept += text.substr(at, open - at);
        if (const std::string_view markup = text.substr(open, end - open); !IsProcessingInstruction(markup))
            kept += markup;
        at = end;
    }
    // Adds what follows the last markup. After a break this includes the markup without an end,
    // which is left for the parser to judge.
    kept += text.substr(at);
    return kept;
}

/// Whether what follows an ampersand makes it a reference.
bool ContinuesReference(std::string_view rest)
{
    constexpr std::string_view kNameCharacters = "#._-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // A name has to be there and a semicolon must follow it directly: "alpha;" passes, while " b"
    // (end is 0) and a final "T" (end is npos) do not.
    const size_t end = rest.find_first_not_of(kNameCharacters);
    return end != 0 && end != std::string_view::npos && rest[end] == ';';
}

/// Escapes what the parser lets pass but may not be printed, and leaves references alone.
std::string Escaped(std::string_view raw, bool inAttribute)
{
    // Text that was escaped before comes out unchanged, because "&lt;" is itself a reference. The
    // quote matters in attributes because the printer encloses their values in double quotes.
    std::string text;
    for (size_t at = 0; at < raw.size(); ++at) {
        if (raw[at] == '&' && !ContinuesReference(raw.substr(at + 1)))
            text += "&amp;";
        else if (raw[at] == '<')
            text += "&lt;";
        else if (raw[at] == '>')
            text += "&gt;";
        else if (raw[at] == '"' && inAttribute)
            text += "&quot;";
        else
            text += raw[at];
    }
    return text;
}

void EscapeBelow(XMLNode& parent)
{
    for (XMLNode* node = parent.FirstChild(); node; node = node->NextSibling()) {
        // CDATA is printed verbatim, so escaping it would change its content.
        if (node->ToText() && !node->ToText()->CData())
            node->SetValue(Escaped(node->Value(), false).c_str());
        // Setting an attribute that exists replaces its value in place, so the walk along the list
        // goes on undisturbed.
        if (XMLElement* element = node->ToElement())
            for (const XMLAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
                element->SetAttribute(attribute->Name(), Escaped(attribute->Value(), true).c_str());
        EscapeBelow(*node);
    }
}

void AppendSubtree(XMLElement& top, XMLElements& elements)
{
    // Post-order: <a><b/><c/></a> gives b, c, a.
    for (XMLElement* child : ChildrenOf(top))
        AppendSubtree(*child, elements);
    elements.push_back(&top);
}

} // namespace

XMLError ParseMarkup(XMLDocument& document, const std::string& text)
{
    // Without "<?" there is nothing to remove and the text is copied as it is. tinyxml2 parses its
    // own copy, so this string may end with the function.
    const std::string markup = text.find("<?") == std::string::npos ? text : WithoutProcessingInstructions(text);
    return document.Parse(markup.c_str());
}

std::string EditableMarkup::Print()
{
    // Escapes the tree in place, which is why Print is not const. Printing twice gives the same
    // text.
    EscapeBelow(fDocument);
    XMLPrinter printer;
    fDocument.Print(&printer);
    return printer.CStr();
}

bool EditRoot(std::string* text, const std::function<void(XMLElement&)>& edit)
{
    EditableMarkup markup(*text);
    if (!markup.GetRoot())
        return false;
    // The edit works on the separate tree, so `text` keeps its old content until the edit has
    // returned.
    edit(*markup.GetRoot());
    *text = markup.Print();
    return true;
}

XMLElements ChildrenOf(XMLElement& parent, const char* name)
{
    // The list is taken before the caller acts, so children may be moved or wrapped while it is
    // walked. A null name matches every element.
    XMLElements children;
    for (XMLElement* child = parent.FirstChildElement(name); child; child = child->NextSiblingElement(name))
        children.push_back(child);
    return children;
}

XMLElements SubtreeOf(XMLElement& top)
{
    XMLElements elements;
    AppendSubtree(top, elements);
    return elements;
}
