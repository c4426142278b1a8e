#include "components/pageitems/svg/MathML/markup/EditableMarkup.h"

using namespace tinyxml2;

namespace {

/// Whether what follows an ampersand makes it a reference.
bool ContinuesReference(std::string_view rest)
{
    constexpr std::string_view kNameCharacters = "#._-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const size_t end = rest.find_first_not_of(kNameCharacters);
    return end != 0 && end != std::string_view::npos && rest[end] == ';';
}

/// Escapes what the parser lets pass but may not be printed, and leaves references alone.
std::string Escaped(std::string_view raw, bool inAttribute)
{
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
        if (node->ToText() && !node->ToText()->CData())
            node->SetValue(Escaped(node->Value(), false).c_str());
        if (XMLElement* element = node->ToElement())
            for (const XMLAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
                element->SetAttribute(attribute->Name(), Escaped(attribute->Value(), true).c_str());
        EscapeBelow(*node);
    }
}

void AppendSubtree(XMLElement& top, XMLElements& elements)
{
    for (XMLElement* child : ChildrenOf(top))
        AppendSubtree(*child, elements);
    elements.push_back(&top);
}

} // namespace

std::string EditableMarkup::Print()
{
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
    edit(*markup.GetRoot());
    *text = markup.Print();
    return true;
}

XMLElements ChildrenOf(XMLElement& parent, const char* name)
{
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
