/*
 * Lets scripts find the math items of a document and get or set their properties. An access is
 * looked up by ID in a table, checked against the kind of target, and run through a getter or
 * setter that receives all it needs in one Access. Getters answer from a document's defaults, or
 * from an item's MathML and stored data. Setters leave the work to the math utils, though restored
 * MathML is stored directly. The provider keeps two flags across requests, so that the refitting
 * of a restored item waits for both its MathML and its SVG data.
 */
#include "components/pageitems/svg/MathML/IMathMLAppliedColorData.h"
#include "components/pageitems/svg/MathML/IMathMLMetadata.h"
#include "components/pageitems/svg/MathML/IMathMLPropsDefaults.h"
#include "components/pageitems/svg/MathML/IMathMLScriptUtils.h"
#include "components/pageitems/svg/MathML/IMathMLUtils.h"
#include "components/pageitems/svg/MathML/markup/CSSColor.h"
#include "components/pageitems/svg/MathML/markup/MarkupHelpers.h"
#include "components/pageitems/svg/MathML/markup/MathSize.h"
#include "components/pageitems/svg/MathML/script/ScriptTargets.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/math/MathHostServices.h"
#include "sdk/script/IScriptProvider.h"

#include <algorithm>

namespace {

InterfacePtr<IMathMLScriptUtils> MathScriptUtils()
{
    return UtilsBoss::QueryUtils<IMathMLScriptUtils>();
}

/// One get or set of one property of a document or an item.
struct Access {
    ScriptID property;
    IScriptRequestData* request;
    // Borrowed for the length of one access, like the request. It is either a document, which has
    // defaults, or an item.
    IScript* target;
    /// What a set has given.
    ScriptData value = {};

    UIDRef Item() const { return GetUIDRef(target); }
    std::string MathML() const { return InterfacePtr<IMathMLMetadata>(target)->GetMathML().GetUTF8String(); }
    InterfacePtr<IMathMLAppliedColorData> Applied() const { return InterfacePtr<IMathMLAppliedColorData>(target); }
    /// Null unless the target is a document.
    InterfacePtr<IMathMLPropsDefaults> Defaults() const
    {
        return QueryPreferences<IMathMLPropsDefaults>(IsDocument(target) ? GetDataBase(target) : nullptr);
    }

    ErrorCode Missing() const { return ScriptErrors()->ReportMissing(request, property); }
    ErrorCode Invalid() const { return ScriptErrors()->ReportInvalid(request, property); }
    ErrorCode Answer(const ScriptData& answer) const
    {
        request->AppendReturnData(target, property, answer);
        return kSuccess;
    }
};

ErrorCode GetMathML(const Access& access)
{
    XoString mathML;
    QueryMathMLUtils()->GetMathMLOfItem(access.Item(), &mathML);
    return access.Answer(ScriptData().SetXoString(mathML));
}

ErrorCode SetMathML(const Access& access)
{
    XoString mathML;
    if (access.value.GetXoString(&mathML) != kSuccess)
        return access.Invalid();
    // An ordinary script wants to see its new MathML, so the item is typeset again.
    if (!RestoresStoredData(access.request))
        return QueryMathMLUtils()->RerenderMathItem(mathML, access.Item());
    // While stored data is restored the text is only put in place. The matching SVG arrives as a
    // property of its own, and PostAccessProperties fits it to the frame later.
    const InterfacePtr<IMathMLMetadata> metadata(access.target);
    metadata->SetIsMathML(true);
    metadata->SetMathML(mathML);
    return kSuccess;
}

ErrorCode GetTint(const Access& access)
{
    const auto defaults = access.Defaults();
    // Applied() needs no null check here: Property::AppliesTo has already refused a target that is
    // neither a document nor an item with applied colour data.
    return access.Answer(ScriptData().SetXoReal(defaults ? defaults->GetTint() : access.Applied()->GetTint()));
}

ErrorCode SetTint(const Access& access)
{
    XoReal tint = 0;
    if (access.value.GetXoReal(&tint) != kSuccess)
        return access.Missing();
    return MathScriptUtils()->ApplyTint(access.request, access.target, tint);
}

ErrorCode GetFontSize(const Access& access)
{
    if (const auto defaults = access.Defaults())
        return access.Answer(ScriptData().SetXoReal(defaults->GetFontSize()));
    const InterfacePtr<IMathMLUtils> utils = QueryMathMLUtils();
    // Stands when the MathML parses but names no size; a text that does not parse is reported as
    // an error instead.
    MathLength size{MathMarkup::kDefaultFontSize, "pt"};
    bool parseFailed = false;
    utils->GetMathSize(access.MathML(), &size, &parseFailed);
    if (parseFailed)
        return ErrorUtils::SetFirstError(kFailure, MathMarkup::WhyNotXML(access.MathML()));
    // Scripts get points whatever unit the MathML uses: a size of 1 in would be answered as 72.
    return access.Answer(ScriptData().SetXoReal(utils->ConvertToPoints(size.value, size.unit)));
}

ErrorCode SetFontSize(const Access& access)
{
    XoReal size = 0;
    if (access.value.GetXoReal(&size) != kSuccess)
        return access.Missing();
    if (IsDocument(access.target))
        return MathScriptUtils()->SetDefaultFontSize(size, access.target);
    // An item keeps its size in its MathML, which is restored by its own property. Setting the
    // size as well would typeset the item anew, so the value is accepted and left alone.
    return RestoresStoredData(access.request) ? kSuccess : MathScriptUtils()->SetFontSize(size, access.target);
}

// Components as fractions of full intensity, from the defaults of a document or from the colour
// written in an item's MathML. An item without a colour gets the components of a default
// MathColor.
VqVector<XoReal> ColorOf(const Access& access)
{
    if (const auto defaults = access.Defaults())
        return defaults->GetColor();
    std::string text;
    bool parseFailed = false;
    const bool hasColor = QueryMathMLUtils()->GetMathColor(access.MathML(), &text, &parseFailed);
    const MathColor color = hasColor ? QueryMathMLUtils()->ParseCSSColor(text) : MathColor();
    return {color.begin(), color.end()};
}

ErrorCode GetColor(const Access& access)
{
    ScriptData::List levels;
    // Scripts work in levels, storage in fractions: a component of 0.5 is answered as half of
    // kColorLevels. ApplyColor divides by the same constant on the way back.
    for (const XoReal component : ColorOf(access))
        levels.push_back(ScriptData().SetXoReal(component * MathMarkup::kColorLevels));
    return access.Answer(ScriptData().SetList(levels));
}

ErrorCode SetColor(const Access& access)
{
    ScriptData::List given;
    std::array<XoReal, 3> levels;
    // Exactly three levels are needed, so a list of two or four fails before an entry is read. The
    // size check also keeps the loop below within `given`.
    if (access.value.GetList(&given) != kSuccess || given.size() != levels.size())
        return kFailure;
    for (size_t index = 0; index < levels.size(); ++index)
        if (given[index].GetXoReal(&levels[index]) != kSuccess)
            return access.Missing();
    return MathScriptUtils()->ApplyColor(access.request, access.target, levels);
}

ErrorCode GetSwatch(const Access& access)
{
    const auto defaults = access.Defaults();
    // Only a UID is stored, so it has to be paired with the database of the target to find the
    // swatch.
    const InterfacePtr<IScript> swatch(GetDataBase(access.target),
                                       defaults ? defaults->GetSwatchUID() : access.Applied()->GetSwatchUID());
    // A script can tell that there is no swatch from the enumerator, which takes the place of an
    // object.
    return access.Answer(swatch ? ScriptData(swatch) : ScriptData().SetEnumeration(kNothingEnumerator));
}

ErrorCode SetSwatch(const Access& access)
{
    IDataBase* database = GetDataBase(access.target);
    // The given value is resolved within the target's own database, since a swatch UID means
    // nothing in another one.
    const UIDRef swatch(database, UtilsBoss::QueryUtils<ISwatchScriptUtils>()->GetSwatch(database, access.value));
    const bool applied = swatch && MathScriptUtils()->ApplySwatch(access.request, access.target, swatch) == kSuccess;
    // A value that names no swatch and a swatch that cannot be applied are reported alike, as an
    // invalid value.
    return applied ? kSuccess : access.Invalid();
}

ErrorCode GetSVGData(const Access& access)
{
    std::string json;
    // For an item that is not a math item the answer is an empty string, not an error.
    if (QueryMathMLUtils()->IsMathItem(access.Item()))
        MathScriptUtils()->GetSVGDataJSON(access.Item(), &json);
    return access.Answer(ScriptData().SetXoString(XoString::Plain(json)));
}

ErrorCode SetSVGData(const Access& access)
{
    XoString json;
    if (access.value.GetXoString(&json) != kSuccess)
        return access.Invalid();
    return MathScriptUtils()->SetSVGDataFromJSON(json.GetUTF8String(), access.Item());
}

// One row of the property table: the ID, the two functions that serve it, and the targets it
// exists for.
struct Property {
    // kRestoredItems is the narrowest: such a property exists on items only, and only for a
    // request that restores stored data.
    enum Reach { kItemsAndDocuments, kItems, kRestoredItems };

    ScriptID id;
    ErrorCode (*get)(const Access&);
    ErrorCode (*set)(const Access&);
    Reach reach = kItemsAndDocuments;

    bool AppliesTo(const Access& access) const
    {
        // A document has only the properties that can also be defaults, so it is refused the
        // MathML and the SVG data.
        if (IsDocument(access.target))
            return reach == kItemsAndDocuments;
        // Applied colour data marks a target as an item that can carry these properties; without
        // it even a get fails.
        return access.Applied() && (reach != kRestoredItems || RestoresStoredData(access.request));
    }
};

// A row without a reach gets kItemsAndDocuments. A new property needs only a row here, unless it
// must also count for the refitting in NoteRestored.
constexpr Property kProperties[] = {
    {kMathMLProperty, GetMathML, SetMathML, Property::kItems},
    {kMathFontSizeProperty, GetFontSize, SetFontSize},
    {kMathColorProperty, GetColor, SetColor},
    {kMathSwatchProperty, GetSwatch, SetSwatch},
    {kMathTintProperty, GetTint, SetTint},
    {kMathSVGDataProperty, GetSVGData, SetSVGData, Property::kRestoredItems},
};

// Walks the tree depth first, so an item comes before whatever lies below it. Scripts address
// items by index, and this order decides the index.
void AppendMathItemsBelow(const UIDRef& parent, UIDList& items)
{
    for (const UID child : GetChildren(parent)) {
        if (UtilsBoss::QueryUtils<IItemEditCheck>()->IsMathExpression(parent.Sibling(child)))
            items.Append(child);
        // The walk goes on below a math item too, so nested ones are found as well.
        AppendMathItemsBelow(parent.Sibling(child), items);
    }
}

UIDList GatherMathItems(const IScript* parent)
{
    const UIDRef top = GetUIDRef(parent);
    UIDList items(top.GetDataBase());
    // A document has no children to walk itself, so its pages are taken in their order. Another
    // parent is searched from itself down, and is not counted among the results.
    if (const InterfacePtr<IPageList> pages{parent}) {
        for (int32_t index = 0; index < pages->GetPageCount(); ++index)
            AppendMathItemsBelow(top.Sibling(pages->GetNthPageUID(index)), items);
    } else {
        AppendMathItemsBelow(top, items);
    }
    return items;
}

class MathMLPageItemScriptProvider final : public RepresentScriptProvider {
public:
    using RepresentScriptProvider::RepresentScriptProvider;

    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* parent) override
    {
        if (method != kCreateMethod)
            return RepresentScriptProvider::HandleMethod(method, request, parent);
        // Creation reads its MathML argument directly and not through AccessProperty, so the flag
        // that NoteRestored would raise is raised here.
        fHasNewMathML = true;
        return MathScriptUtils()->CreateMathItemFromScript(method, request, parent);
    }

    ErrorCode AccessProperty(ScriptID id, IScriptRequestData* request, IScript* target) override
    {
        const Property* property = std::find_if(std::begin(kProperties), std::end(kProperties),
                                                [id](const Property& row) { return row.id == id; });
        // Properties outside the table belong to the base class.
        if (property == std::end(kProperties))
            return RepresentScriptProvider::AccessProperty(id, request, target);
        Access access{id, request, target};
        // The check comes before both get and set, and the getters and setters rely on it when
        // they use the item's data without a null check.
        if (!property->AppliesTo(access))
            return kFailure;
        if (request->IsPropertyGet())
            return property->get(access);
        if (request->ExtractRequestData(id, &access.value) != kSuccess)
            return access.Missing();
        NoteRestored(access);
        return property->set(access);
    }

    ErrorCode PostAccessProperties(IScriptRequestData* request, IScript* target) override
    {
        // Text and drawing may arrive in either order and in separate requests. With only one of
        // them there is nothing consistent to fit, so the flags stay up until a later request
        // completes the pair.
        if (RestoresStoredData(request) && !IsDocument(target) && fHasNewMathML && fHasNewSVGData) {
            MathScriptUtils()->RefitItemToFrame(GetUIDRef(target));
            // Both are lowered so that the next restored item has to bring its own pair.
            fHasNewMathML = fHasNewSVGData = false;
        }
        return kSuccess;
    }

    int32_t GetNumObjects(const IScriptRequestData*, IScript* parent) override
    {
        return GatherMathItems(parent).Length();
    }

    ErrorCode AppendNthObject(const IScriptRequestData*, IScript* parent, int32_t n, ScriptList& objects) override
    {
        const UIDList items = GatherMathItems(parent);
        // A negative index counts from the end: with 4 items, -1 becomes 3, the last one.
        const InterfacePtr<IScript> item(items.GetRef(n < 0 ? n + items.Length() : n));
        if (!item)
            return kFailure;
        objects.push_back(item);
        return kSuccess;
    }

private:
    void NoteRestored(const Access& access)
    {
        // Only a string counts as MathML or SVG data that has arrived, and an ordinary script
        // never raises the flags here.
        if (!RestoresStoredData(access.request) || access.value.GetType() != ScriptData::kString)
            return;
        // Or-ing keeps a flag that an earlier property has raised; a plain assignment would clear
        // it when the other property arrives.
        fHasNewMathML |= access.property == kMathMLProperty;
        fHasNewSVGData |= access.property == kMathSVGDataProperty;
    }

    /// These outlast a request: the item is refitted once it has been given both.
    bool fHasNewMathML = false;
    bool fHasNewSVGData = false;
};

} // namespace

REGISTER_IMPLEMENTATION(MathMLPageItemScriptProvider, kMathMLPageItemScriptProviderImpl);
