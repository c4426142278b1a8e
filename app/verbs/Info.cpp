/*
 * Prints a document as one JSON object with its page count, page size, swatches and page items.
 * Info walks the pages from 1 and lets a visitor collect one entry for each item it meets, with
 * kind, bounds, link, fonts and spot inks. The helper functions turn one aspect each into JSON,
 * and rounding keeps the numbers short. The text is put together from three printed parts, so that
 * each swatch and item has a line of its own.
 */
#include "app/Verb.h"
#include "components/pageitems/eps/EPSID.h"
#include "components/pageitems/svg/MathML/IMathMLUtils.h"
#include "components/pageitems/svg/SVGID.h"
#include "host/core/PathKind.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IVisitorHelper.h"
#include "sdk/document/PageItemData.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/swatches/IInkResources.h"
#include "sdk/swatches/Swatch.h"

#include <nlohmann/json.hpp>

namespace {

using JSON = nlohmann::ordered_json;

// The kinds that the class alone decides. KindOf asks this table last, and a class that is not in
// it counts as an image.
constexpr std::pair<ClassID, const char*> kKinds[] = {
    {kEPSItemBoss, "eps"},     {kEmbeddedEPSItemBoss, "eps"},   {kPICTItemBoss, "pict"},
    {kWMFItemBoss, "wmf"},     {kPagewellPageItemBoss, "page"}, {kEPSTextItemBoss, "text"},
    {kSplineItemBoss, "path"}, {kGroupItemBoss, "group"},       {kSVGPageItemBoss, "svg"},
};

const char* KindOf(const UIDRef& item)
{
    // The special cases come before the table, since they can share a class with a plainer kind:
    // an EPS item whose flag is set is a "qr", but the table would call it "eps".
    if (GetData<IFrameFlag>(item))
        return "frame";
    if (GetClass(item) == kEPSItemBoss && GetData<IBoolData>(item))
        return "qr";
    if (QueryMathMLUtils()->IsMathItem(item))
        return "math";
    for (const auto& [boss, kind] : kKinds)
        if (GetClass(item) == boss)
            return kind;
    return "image";
}

/// Whole numbers are written as such, and the noise of matrix arithmetic is rounded away.
JSON Numbers(const std::vector<XoReal>& values)
{
    // Below 1e15 a double holds whole numbers exactly and they fit into 64 bits, so the cast in
    // the loop loses nothing. The limit also keeps infinities away from that cast.
    constexpr XoReal kSteps = 1e6, kLargestWhole = 1e15;
    JSON list = JSON::array();
    for (const XoReal value : values) {
        // Six decimals are kept: 611.9999999998 becomes 612 and is written without a fraction,
        // while 0.30000000000000004 becomes 0.3.
        const XoReal rounded = std::round(value * kSteps) / kSteps;
        const bool whole = rounded == std::trunc(rounded) && std::fabs(rounded) < kLargestWhole;
        list.push_back(whole ? JSON(static_cast<int64_t>(rounded)) : JSON(rounded));
    }
    return list;
}

JSON Texts(const std::vector<XoString>& texts)
{
    // The JSON library takes its strings as UTF-8 and throws on other bytes when it writes them,
    // hence the conversion.
    JSON list = JSON::array();
    for (const XoString& text : texts)
        list.push_back(text.GetUTF8String());
    return list;
}

JSON DescribeSwatches(IDataBase* database)
{
    static const std::map<ColorSpaceID, const char*> kSpaces{
        {kRGBSpace, "rgb"}, {kCMYKSpace, "cmyk"}, {kLabSpace, "lab"}, {kHSBSpace, "hsb"}};
    JSON list = JSON::array();
    for (const UID uid : QueryPreferences<ISwatchList>(database)->GetSwatches()) {
        const UIDRef swatch(database, uid);
        const ColorValue color = GetData<IColorData>(swatch);
        const SwatchInfo info = GetData<ISwatchInfo>(swatch);
        // Hidden and reserved swatches are left out, so the list can be shorter than the
        // document's own. A color space without an entry in the table is reported as "mixed".
        if (info.settings.visible && !GetData<IReservedSwatch>(swatch))
            list.push_back({{"name", info.name.GetUTF8String()},
                            {"space", kSpaces.contains(color.space) ? kSpaces.at(color.space) : "mixed"},
                            {"values", Numbers(color.values)},
                            {"spot", GetData<IInkTraits>(swatch).kind == InkTraits::kSpot}});
    }
    return list;
}

/// A file in the document's folder, or below it, is named from there.
JSON DescribeLink(const UIDRef& item)
{
    // The link's status is the index into this array, so the order has to match the status values,
    // beginning with 0 for "ok".
    constexpr const char* kStates[] = {"ok", "modified", "missing"};
    const InterfacePtr<ILinkUtils> utils = UtilsBoss::QueryUtils<ILinkUtils>();
    const InterfacePtr<ILink> link(item.Sibling(utils->FindLink(item)));
    // An item without a link, or with one that is not shown, gets a JSON null here.
    if (!link || !link->IsShown())
        return nullptr;
    const std::string path =
        NameFromFolder(utils->GetLinkedFile(item).value_or(PWFile()), item.GetDataBase()->GetFile()->GetParent());
    return {{"path", XoString::Plain(path).GetUTF8String()}, {"state", kStates[link->GetStatus()]}};
}

// Gathers the entries over several walks: the list keeps growing from page to page, and the caller
// sets the page number before it starts each walk.
class ItemDescriber final : public IVisitorHandler {
public:
    bool VisitPageItem(IVisitorHelper* helper) override
    {
        const UIDRef item = GetUIDRef(helper), parent = GetParent(item);
        const XoRect bounds = UtilsBoss::QueryUtils<IGeometryUtils>()->GetItemBounds(item);
        VqVector<XoString> fonts;
        if (const InterfacePtr<IFontNames> names{item})
            names->GetNeededFontNames(fonts);
        InkCollector inks(true);
        InterfacePtr<IInkResources>(item)->CollectInkResources(inks);
        // The object type keeps its keys in the order in which they are written here. An item that
        // lies directly on a page has null as its parent; others name the ID of the item that
        // holds them.
        items.push_back({{"id", item.GetUID().value},
                         {"parent", GetClass(parent) == kPageBoss ? JSON() : JSON(parent.GetUID().value)},
                         {"page", page},
                         {"kind", KindOf(item)},
                         {"bounds", Numbers({bounds.left, bounds.top, bounds.right, bounds.bottom})},
                         {"link", DescribeLink(item)},
                         {"fonts", Texts(fonts)},
                         {"inks", Texts(inks.GetSpotInks())}});
        return true;
    }

    // Info raises this before the first walk, so the 0 does not reach the output.
    int32_t page = 0;
    JSON items = JSON::array();
};

/// A list with one element on each line.
std::string InLines(const JSON& list)
{
    // An empty list gives "[]". With elements, the first is preceded by a line break and the
    // others by a comma and a line break, so no comma is left at the end.
    std::string text;
    for (const JSON& element : list)
        text += (text.empty() ? "\n  " : ",\n  ") + element.dump();
    return "[" + text + "]";
}

class Info final : public Verb {
public:
    void Run(VerbContext& context) override
    {
        const Document& document = context.GetDocument();
        ItemDescriber describer;
        while (++describer.page <= document.GetPageCount())
            VisitItems(GetChildren(document.GetPage(describer.page)), describer);
        const PageSetup setup = QueryPreferences<IPageSetupPrefs>(context.GetDataBase())->Get();
        // The opening brace is printed here and the closing one after the items, so the three
        // calls must stay together and in this order. A document of two Letter pages starts with
        // {"pages":2,"size":[612,792], on its first line.
        context.PrintLine("{\"pages\":" + std::to_string(document.GetPageCount()) +
                          ",\"size\":" + Numbers({setup.width, setup.height}).dump() + ",");
        context.PrintLine(" \"swatches\":" + InLines(DescribeSwatches(context.GetDataBase())) + ",");
        context.PrintLine(" \"items\":" + InLines(describer.items) + "}");
    }
};

const VerbRow kRow = VerbRow::Of<Info>("info", VerbRow::kReads, "Prints the document as JSON");

} // namespace
