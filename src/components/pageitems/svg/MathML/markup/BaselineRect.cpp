/*
 * Finds the box that sets an expression's baseline by walking its markup and looking up element
 * ids in the rendered boxes. At the top level the candidates are tried in order until one gives a
 * box; further down, only the best one is followed. A table chooses by element name how to go on,
 * and the search ends at an identifier or number, or at an element that the table lacks. Anything
 * that cannot be resolved ends as kEmptyRect.
 */
#include "components/pageitems/svg/MathML/markup/BaselineRect.h"

#include "components/pageitems/svg/MathML/markup/EditableMarkup.h"

#include <optional>

using namespace tinyxml2;

namespace {

using Baseline = std::optional<XoRect>;
using Calculator = Baseline (*)(XMLElement&, const MathElementRects&);

// Declared ahead because SearchChildren calls it, while its own definition needs the table that
// points to SearchChildren.
Baseline Calculate(XMLElement& element, const MathElementRects& rects);

/// The children that may give a baseline, the best first: identifiers, numbers, and all but operators.
XMLElements CandidatesOf(XMLElement& parent)
{
    // Kind goes before position: in a row of the number 2 followed by the identifier x, x is tried
    // first.
    XMLElements candidates = ChildrenOf(parent, "mi");
    for (XMLElement* number : ChildrenOf(parent, "mn"))
        candidates.push_back(number);
    // Identifiers and numbers enter the list a second time here. Trying one again gives the same
    // answer, but the list can be longer than the row.
    for (XMLElement* child : ChildrenOf(parent))
        if (!IsNamed(child, "mo"))
            candidates.push_back(child);
    return candidates;
}

Baseline LookUp(XMLElement& token, const MathElementRects& rects)
{
    const char* id = token.Attribute("id");
    const auto found = rects.find(id ? id : "");
    // An empty box is treated like a missing one, so that the top level goes on to its next
    // candidate.
    return found == rects.end() || found->second == kEmptyRect ? Baseline() : found->second;
}

/// Below the top level only the best candidate is tried.
Baseline SearchChildren(XMLElement& parent, const MathElementRects& rects)
{
    // A nested row whose identifier has no box gives nothing, even if a number beside it has one.
    const XMLElements candidates = CandidatesOf(parent);
    return candidates.empty() ? Baseline() : Calculate(*candidates.front(), rects);
}

Baseline SearchBase(XMLElement& element, const MathElementRects& rects)
{
    XMLElement* base = element.FirstChildElement();
    return base ? SearchChildren(*base, rects) : Baseline();
}

// Scripts, limits and roots are entered by their first child, so an exponent or index never sets
// the baseline. Elements not listed, such as mfrac, give none, whatever they contain.
const std::map<std::string_view, Calculator> kCalculators{
    {"mi", LookUp},         {"mn", LookUp},        {"mrow", SearchChildren},
    {"msub", SearchBase},   {"msup", SearchBase},  {"msqrt", SearchBase},
    {"munder", SearchBase}, {"mover", SearchBase}, {"msubsup", SearchBase},
};

Baseline Calculate(XMLElement& element, const MathElementRects& rects)
{
    const auto calculator = kCalculators.find(element.Name());
    return calculator == kCalculators.end() ? Baseline() : calculator->second(element, rects);
}

// Steps into an mrow only if it is the root's sole child, and only one level. The result points
// into the document, which must outlive its use.
XMLElement& LeadingRow(XMLElement& root)
{
    const XMLElements children = ChildrenOf(root);
    return children.size() == 1 && IsNamed(children.front(), "mrow") ? *children.front() : root;
}

} // namespace

XoRect CalculateBaselineRect(const std::string& mathML, const MathElementRects& rects)
{
    XMLDocument document;
    if (rects.empty() || ParseMarkup(document, mathML) != XML_SUCCESS || !document.RootElement())
        return kEmptyRect;
    // The top level tries every candidate, so one without a box does not end the search.
    for (XMLElement* candidate : CandidatesOf(LeadingRow(*document.RootElement())))
        if (const Baseline baseline = Calculate(*candidate, rects))
            return *baseline;
    return kEmptyRect;
}
