/*
 * Checks MathML and brings it into a regular shape in which most arguments are rows. Sanitize
 * parses the text, lets Repair check and wrap the tree from the leaves up and merge nested rows,
 * then puts rows around remaining tokens with attributes, and prints. A failure at any step leaves
 * the caller's text as it was. IsValid stands apart: it judges a text and changes nothing in it.
 */
#include "components/pageitems/svg/MathML/markup/Sanitizing.h"

#include "components/pageitems/svg/MathML/markup/EditableMarkup.h"
#include "components/pageitems/svg/MathML/markup/MarkupHelpers.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

using namespace tinyxml2;

namespace MathMarkup {

namespace {

// Says which rule was broken; kNone means accepted. Repair passes on no more than whether there
// was an error.
enum class MathMLDOMError : int32_t { kNone, kWrongChildCount, kEmptyMath, kMisplacedElement, kElementInToken };

// A null element matches no name, so callers may pass the end of a sibling list.
bool IsOneOf(const XMLElement* element, std::initializer_list<std::string_view> names)
{
    return std::any_of(names.begin(), names.end(), [&](std::string_view name) { return IsNamed(element, name); });
}

bool IsForbidden(const XMLElement* element)
{
    return IsOneOf(element, {"script", "annotation", "semantics"});
}

// Such a row is already a group, and GroupInRow leaves it alone. A row with more in it gets
// another row around it.
bool IsRowOfOneToken(XMLElement& element)
{
    const XMLElements children = ChildrenOf(element);
    return IsNamed(&element, "mrow") && children.size() == 1 && IsOneOf(children.front(), {"mi", "mo", "mn"});
}

/// Puts a new row in the element's place, and the element into it.
void GroupInRow(XMLElement& element)
{
    if (IsRowOfOneToken(element))
        return;
    XMLElement* row = element.GetDocument()->NewElement("mrow");
    // The new row goes in behind the element first, while the element still marks the place;
    // inserting the element into the row then takes it out of its old parent.
    element.Parent()->InsertAfterChild(&element, row);
    row->InsertEndChild(&element);
}

/// Groups the children from `first` up to one with a name of `stops`, and answers that one.
XMLElement* GroupUntil(XMLElement* first, std::initializer_list<std::string_view> stops)
{
    XMLElement* next = first;
    while (next && !IsOneOf(next, stops))
        GroupInRow(*std::exchange(next, next->NextSiblingElement()));
    return next;
}

MathMLDOMError CheckRoot(XMLElement& math)
{
    const XMLElements children = ChildrenOf(math);
    if (children.empty())
        return MathMLDOMError::kEmptyMath;
    // One mrow may stay as it is. Otherwise <math><mi>x</mi><mo>+</mo></math> gets a single row
    // around both tokens; the list was made before the row was inserted, so the row is not moved
    // into itself.
    if (children.size() > 1 || !IsNamed(children.front(), "mrow")) {
        XMLNode* row = math.InsertFirstChild(math.GetDocument()->NewElement("mrow"));
        for (XMLElement* child : children)
            row->InsertEndChild(child);
    }
    return MathMLDOMError::kNone;
}

MathMLDOMError CheckToken(XMLElement& token)
{
    return token.FirstChildElement() ? MathMLDOMError::kElementInToken : MathMLDOMError::kNone;
}

// Serves as "no upper limit" for `most` and as "group none" for `firstGrouped`, since an index
// that starts there is past every child.
constexpr size_t kAny = SIZE_MAX;

/// The rule of an element with `least` to `most` children, which become rows from `firstGrouped` on.
template <size_t least, size_t most, size_t firstGrouped = kAny>
MathMLDOMError CheckChildren(XMLElement& parent)
{
    const XMLElements children = ChildrenOf(parent);
    // Clamping changes a count outside the range: three children of an msup clamp to 2, which
    // differs from 3 and is an error.
    if (std::clamp(children.size(), least, most) != children.size())
        return MathMLDOMError::kWrongChildCount;
    // With 1 as `firstGrouped`, as for msubsup, the base stays bare and both scripts become rows.
    for (size_t index = firstGrouped; index < children.size(); ++index)
        if (!IsNamed(children[index], "mrow"))
            GroupInRow(*children[index]);
    return MathMLDOMError::kNone;
}

MathMLDOMError CheckMultiscripts(XMLElement& parent)
{
    XMLElement* base = parent.FirstChildElement();
    if (!base)
        return MathMLDOMError::kWrongChildCount;
    // Fetched before the base is wrapped, which would cut it off from its siblings.
    XMLElement* script = base->NextSiblingElement();
    GroupInRow(*base);
    // Scripts become rows up to the first mprescripts or none. At a none, or at the end, the rest
    // is accepted as it stands; an mprescripts needs at least one element behind it.
    script = GroupUntil(script, {"mprescripts", "none"});
    if (!IsNamed(script, "mprescripts"))
        return MathMLDOMError::kNone;
    if (!script->NextSiblingElement())
        return MathMLDOMError::kMisplacedElement;
    GroupUntil(script->NextSiblingElement(), {"none"});
    return MathMLDOMError::kNone;
}

/// Every other element is accepted as it is: none, msline, mspace and mprescripts among them.
const std::map<std::string_view, MathMLDOMError (*)(XMLElement&)> kRules{
    {"math", CheckRoot},
    {"mi", CheckToken},
    {"mo", CheckToken},
    {"mn", CheckToken},
    {"ms", CheckToken},
    {"mtext", CheckToken},
    {"mrow", CheckChildren<1, kAny>},
    {"msqrt", CheckChildren<0, kAny, 0>},
    {"mfenced", CheckChildren<0, kAny, 0>},
    {"mstyle", CheckChildren<0, kAny, 0>},
    {"mfrac", CheckChildren<2, 2, 0>},
    {"msup", CheckChildren<2, 2, 0>},
    {"msub", CheckChildren<2, 2, 0>},
    {"munder", CheckChildren<2, 2, 0>},
    {"mover", CheckChildren<2, 2, 0>},
    {"mroot", CheckChildren<2, 2, 0>},
    {"mtable", CheckChildren<1, kAny>},
    {"mtr", CheckChildren<1, kAny>},
    {"mtd", CheckChildren<1, kAny, 0>},
    {"msubsup", CheckChildren<3, 3, 1>},
    {"munderover", CheckChildren<3, 3, 0>},
    {"mmultiscripts", CheckMultiscripts},
};

/// Checks and repairs the children, then the element itself, up to the first error.
MathMLDOMError CheckElement(XMLElement& element)
{
    if (IsNamed(&element, "math") && &element != element.GetDocument()->RootElement())
        return MathMLDOMError::kMisplacedElement;
    // Children come first, so each rule sees arguments that are already repaired. A rule wraps the
    // children of its element and not the element, so this list stays valid. An error stops the
    // walk but does not undo earlier repairs.
    for (XMLElement* child : ChildrenOf(element))
        if (const MathMLDOMError error = CheckElement(*child); error != MathMLDOMError::kNone)
            return error;
    const auto rule = kRules.find(element.Name());
    return rule == kRules.end() ? MathMLDOMError::kNone : rule->second(element);
}

void GroupTokensWithAttributes(XMLElement& root)
{
    for (XMLElement* element : SubtreeOf(root)) {
        const XMLElement* parent = element->Parent()->ToElement();
        // Meets tokens that the rules left bare, such as the base of an msubsup with a
        // mathvariant. A root token has the document as its parent, which is no element, and is
        // passed over.
        if (IsOneOf(element, {"mo", "mi", "mn", "ms"}) && element->FirstAttribute() && parent &&
            !IsNamed(parent, "mrow"))
            GroupInRow(*element);
    }
}

/// Whether the root is all that the document holds besides declarations, comments and white space. The parser takes
/// text and further elements beside the root, which nothing would then check, and which do not print as XML.
bool HoldsOnlyTheRoot(XMLDocument& document)
{
    for (XMLNode* node = document.FirstChild(); node; node = node->NextSibling()) {
        const XMLText* text = node->ToText();
        // CDATA is text here as well, so a section with content beside the root is refused.
        const bool isBlank =
            text && std::all_of(text->Value(), text->Value() + std::strlen(text->Value()), XMLUtil::IsWhiteSpace);
        if (node->ToElement() ? node != document.RootElement() : text && !isBlank)
            return false;
    }
    return true;
}

} // namespace

bool IsValid(const std::string& markup, std::string* errorText)
{
    // `errorText` receives the parser's message when parsing fails and is cleared on success. The
    // other refusals leave it as it came, so a caller should not take its content alone as the
    // verdict.
    XMLDocument document;
    if (ParseMarkup(document, markup) != XML_SUCCESS) {
        *errorText = std::string(document.ErrorName()) + "\n" + document.ErrorStr();
        return false;
    }
    XMLElement* root = document.RootElement();
    // Nothing may follow the root, not even a comment. A document without an element fails at the
    // name, before the root is used.
    if (!IsNamed(root, "math") || root->NextSibling())
        return false;
    const XMLElements elements = SubtreeOf(*root);
    // Looks at the whole tree, so a forbidden element is found at any depth.
    if (std::any_of(elements.begin(), elements.end(), IsForbidden))
        return false;
    errorText->clear();
    return true;
}

bool Repair(XMLDocument& document)
{
    XMLElement* root = document.RootElement();
    if (!root || !HoldsOnlyTheRoot(document))
        return false;
    // The tree may have been changed even when the answer is false, so a caller should then
    // discard it, as Sanitize does.
    const MathMLDOMError error = CheckElement(*root);
    FlattenNestedMrows(*root);
    return error == MathMLDOMError::kNone;
}

bool Sanitize(std::string* markup)
{
    EditableMarkup parsed(*markup);
    if (!parsed.GetRoot() || !Repair(parsed.GetDocument()))
        return false;
    // Runs on the repaired tree, where the rules have already put many tokens into rows, and adds
    // rows just for those still without one.
    GroupTokensWithAttributes(*parsed.GetRoot());
    *markup = parsed.Print();
    return true;
}

} // namespace MathMarkup
