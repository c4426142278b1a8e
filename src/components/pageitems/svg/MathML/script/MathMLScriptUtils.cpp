/*
 * Carries out what scripts ask of the size, colour and SVG of math. A change to a document goes
 * through a copy of its defaults, which a command then makes current. A change to an item is
 * written into the root of its MathML, and the item is typeset again; its swatch and tint are also
 * kept as data, because the two together give the colour. While stored data is restored, colours
 * are not written into the MathML, since that would typeset the item anew. The drawing is then
 * stored first and fitted to the frame by a separate call.
 */
#include "components/pageitems/svg/MathML/IMathMLAppliedColorData.h"
#include "components/pageitems/svg/MathML/IMathMLMetadata.h"
#include "components/pageitems/svg/MathML/IMathMLPropsDefaults.h"
#include "components/pageitems/svg/MathML/IMathMLScriptUtils.h"
#include "components/pageitems/svg/MathML/IMathMLUtils.h"
#include "components/pageitems/svg/MathML/MathEditing.h"
#include "components/pageitems/svg/MathML/markup/CSSColor.h"
#include "components/pageitems/svg/MathML/markup/MarkupHelpers.h"
#include "components/pageitems/svg/MathML/markup/MathSize.h"
#include "components/pageitems/svg/MathML/markup/SVGData.h"
#include "components/pageitems/svg/MathML/script/MathItemCreation.h"
#include "components/pageitems/svg/MathML/script/MathSwatches.h"
#include "components/pageitems/svg/MathML/script/ScriptTargets.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/IDocument.h"
#include "sdk/objects/IByteStreamData.h"

#include <algorithm>
#include <fmt/core.h>
#include <limits>

namespace {

/// Sizes are written in single precision.
bool IsFontSize(XoReal size)
{
    // The lower bound is the smallest normal positive float, so 0 and negative sizes fail. A size
    // of 1e39 fails as too large for a float, and NaN fails both comparisons.
    return size >= std::numeric_limits<float>::min() && size <= std::numeric_limits<float>::max();
}

/// Changes a copy of a document's defaults, and makes that the defaults by command.
ErrorCode ChangeDefaults(const IXoUnknown* document, const XoString& name,
                         const std::function<void(IMathMLPropsDefaults&)>& change)
{
    const auto current = QueryPreferences<IMathMLPropsDefaults>(GetDataBase(document));
    if (!current)
        return kFailure;
    const auto command = CmdUtils::CreateCommand(kSetMathMLPropsDefaultsCmdBoss, UIDList(GetDataBase(document)));
    const InterfacePtr<IMathMLPropsDefaults> data(command);
    // The command starts from all current defaults, so whatever `change` does not touch keeps its
    // value. The document itself changes only when the command is processed.
    data->CopyFrom(current);
    change(*data.get());
    return InSequence(name, [&] { return CmdUtils::ProcessCommand(command); });
}

/// Why the MathML of an item cannot be rewritten.
const char* NotXMLMessage(const std::string& mathML)
{
    const char* why = MathMarkup::WhyNotXML(mathML);
    // The attribute could not be set although the XML check has no objection, so a general message
    // takes the place of the missing reason.
    return why ? why : "$$$/MathML/NotXML";
}

/// Sets an attribute of the root of an item's MathML, and typesets the item anew.
ErrorCode RewriteRoot(const IXoUnknown* item, const XoString& name, const char* attribute, const std::string& value)
{
    const InterfacePtr<IMathMLMetadata> metadata(item);
    if (!metadata)
        return kFailure;
    // Works on a copy: if the attribute cannot be set, the item keeps its MathML and its drawing.
    std::string mathML = metadata->GetMathML().GetUTF8String();
    if (!MathMarkup::SetRootAttribute(&mathML, attribute, value))
        return ErrorUtils::SetFirstError(kFailure, NotXMLMessage(mathML));
    return InSequence(name,
                      [&] { return QueryMathMLUtils()->RerenderMathItem(XoString::Plain(mathML), GetUIDRef(item)); });
}

ErrorCode RewriteColor(const IXoUnknown* item, const std::string& color)
{
    return RewriteRoot(item, kUpdateColorName, MathMarkup::kColorAttribute, color);
}

/// Changes an item's swatch or tint, and colours its MathML with the two.
ErrorCode ChangeAppliedColor(const IScriptRequestData* request, const IXoUnknown* item,
                             const std::function<void(IMathMLAppliedColorData&)>& change)
{
    const InterfacePtr<IMathMLAppliedColorData> applied(item);
    if (!applied)
        return kFailure;
    return InSequence(kUpdateColorName, [&] {
        // The new value is stored first, because the colour below is worked out from the swatch
        // and tint as they are after the change.
        change(*applied.get());
        const UIDRef swatch(GetDataBase(item), applied->GetSwatchUID());
        // Without a swatch there is nothing to tint, so the tint is only remembered and takes
        // effect when ApplySwatch supplies a swatch. Restored MathML is likewise left as it is.
        if (RestoresStoredData(request) || !swatch)
            return kSuccess;
        return RewriteColor(item, FormatTintedSwatch(swatch, applied->GetTint()));
    });
}

std::optional<SVGData> StoredSVGOf(const UIDRef& item)
{
    const InterfacePtr<IByteStreamData> text(item, IID_ISVGSTREAMDATA);
    // The text and its bounds are separate data of the item and are read as a pair; no value means
    // that the item has no SVG stream.
    return text ? std::optional(SVGData{text->GetData(), GetData<IRectData>(item, IID_ISVGBOUNDSDATA)}) : std::nullopt;
}

class MathMLScriptUtils final : public CXoUnknown<IMathMLScriptUtils> {
public:
    using CXoUnknown::CXoUnknown;

    ErrorCode SetDefaultFontSize(XoReal size, const IXoUnknown* document) override
    {
        if (!IsFontSize(size))
            return kFailure;
        return ChangeDefaults(document, kUpdateFontSizeName, [size](auto& defaults) { defaults.SetFontSize(size); });
    }

    ErrorCode SetFontSize(XoReal size, const IXoUnknown* item) override
    {
        if (!IsFontSize(size))
            return kFailure;
        // The number is formatted as a float, which the range check above allows. The unit is
        // written out because scripts give sizes in points.
        return RewriteRoot(item, kUpdateFontSizeName, MathMarkup::kSizeAttribute,
                           MathMarkup::FormatSizeNumber(static_cast<float>(size)) + "pt");
    }

    ErrorCode CreateMathItemFromScript(ScriptID method, IScriptRequestData* request, IScript* parent) override
    {
        return CreateRequestedMathItem(method, request, parent);
    }

    ErrorCode ApplySwatch(IScriptRequestData* request, const IXoUnknown* target, const UIDRef& swatch) override
    {
        // Only the UID is stored, so a swatch of another document would turn into a wrong
        // reference or none.
        if (swatch.GetDataBase() != GetDataBase(target) || !IsSwatchForMath(swatch))
            return kFailure;
        // Generic, because the same setter exists on a document's defaults and on an item's
        // applied colour data.
        const auto set = [&](auto& data) { data.SetSwatchUID(swatch.GetUID()); };
        return IsDocument(target) ? ChangeDefaults(target, kUpdateColorName, set)
                                  : ChangeAppliedColor(request, target, set);
    }

    ErrorCode ApplyTint(IScriptRequestData* request, const IXoUnknown* target, XoReal tint) override
    {
        const auto set = [tint](auto& data) { data.SetTint(tint); };
        return IsDocument(target) ? ChangeDefaults(target, kUpdateColorName, set)
                                  : ChangeAppliedColor(request, target, set);
    }

    ErrorCode ApplyColor(IScriptRequestData* request, const IXoUnknown* target,
                         const std::array<XoReal, 3>& color) override
    {
        // Clamping would let NaN through, since it compares as neither below nor above the limits.
        if (!std::all_of(color.begin(), color.end(), [](XoReal level) { return std::isfinite(level); }))
            return kFailure;
        // The levels go into the MathML as given; only the defaults below store fractions.
        if (!IsDocument(target))
            return RestoresStoredData(request) ? kSuccess : RewriteColor(target, MathMarkup::FormatColorLevels(color));
        return ChangeDefaults(target, kUpdateColorName, [&](IMathMLPropsDefaults& defaults) {
            VqVector<XoReal> components;
            // Levels become fractions between 0 and 1: half of kColorLevels is stored as 0.5,
            // twice kColorLevels as 1, and a negative level as 0.
            for (const XoReal level : color)
                components.push_back(std::clamp(level / MathMarkup::kColorLevels, 0.0, 1.0));
            defaults.SetColor(components);
            // A colour given by its levels replaces the swatch; the old one would otherwise still
            // be reported as the document's default.
            defaults.SetSwatchUID(kInvalidUID);
        });
    }

    ErrorCode SetSVGDataFromJSON(const std::string& json, const UIDRef& item) override
    {
        const std::optional<SVGData> data = SVGData::FromJSON(json);
        const InterfacePtr<IByteStreamData> text(item, IID_ISVGSTREAMDATA);
        // Both are checked before the first write, so a malformed JSON text leaves the stored
        // drawing and its bounds as they were.
        if (!data || !text)
            return kFailure;
        text->SetData(data->svg);
        SetData<IRectData>(item, data->bounds, IID_ISVGBOUNDSDATA);
        return kSuccess;
    }

    ErrorCode GetSVGDataJSON(const UIDRef& item, std::string* json) const override
    {
        const std::optional<SVGData> stored = StoredSVGOf(item);
        if (!stored)
            return kFailure;
        *json = stored->ToJSON();
        return kSuccess;
    }

    // Uses the SVG that SetSVGDataFromJSON has stored, so that has to come first. An item without
    // an SVG stream fails.
    ErrorCode RefitItemToFrame(const UIDRef& item) override
    {
        const std::optional<SVGData> stored = StoredSVGOf(item);
        return stored ? QueryMathMLUtils()->ReplaceItemSVG(item, stored->svg, stored->bounds) : kFailure;
    }
};

} // namespace

REGISTER_IMPLEMENTATION(MathMLScriptUtils, kMathMLScriptUtilsImpl);
