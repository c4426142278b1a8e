/*
 * Serves the math utility mostly by passing calls on: questions about markup go to MathMarkup,
 * drawing goes through a parsed SVG, and web view events go to the dispatchers. IsMathItem is the
 * gate for reading or setting an item's MathML and for item events, and it rests on the flag in
 * the item's metadata. Calls that need a document but are given none fall back on the front one,
 * which may be null.
 */
#include "components/pageitems/svg/MathML/MathMLUtils.h"

#include "components/pageitems/svg/MathML/IMathMLMetadata.h"
#include "components/pageitems/svg/MathML/MathEditing.h"
#include "components/pageitems/svg/MathML/canvas/MathMLDOMInvalHandler.h"
#include "components/pageitems/svg/MathML/markup/CSSColor.h"
#include "components/pageitems/svg/MathML/markup/MarkupHelpers.h"
#include "components/pageitems/svg/MathML/markup/MathSize.h"
#include "components/pageitems/svg/MathML/panel/SVGDrawing.h"
#include "components/pageitems/svg/MathML/panel/WebViewEvents.h"
#include "components/pageitems/svg/ParsedSVG.h"
#include "components/pageitems/svg/SVGProxy.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/IDocument.h"
#include "sdk/math/MathHostServices.h"
#include "sdk/session/UsageLogging.h"

REGISTER_IMPLEMENTATION(MathMLUtils, kMathMLUtilsImpl);

namespace {

/// Empty when the root lacks the attribute, or the text is no XML.
std::string ReadRootAttribute(const std::string& mathML, const char* name, bool* parseFailed)
{
    // No value means that the text could not be parsed, an empty one that the root lacks the
    // attribute. Both come back as an empty string, so only parseFailed tells them apart.
    const std::optional<std::string> value = MathMarkup::GetRootAttribute(mathML, name);
    *parseFailed = !value;
    return value.value_or("");
}

} // namespace

bool MathMLUtils::ApplyMathMLData(const UIDRef& item, const XoString& mathML, bool isMath)
{
    // Items without metadata and items that may not be edited are turned away before a command is
    // made.
    if (!InterfacePtr<IMathMLMetadata>(item) || !UtilsBoss::QueryUtils<IItemEditCheck>()->CanEdit(item))
        return false;
    const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kSetMathMLMetadataCmdBoss, item);
    const InterfacePtr<IMathMLMetadata> data(command);
    // The flag has to be set before the text. Clearing it empties the MathML, so in the other
    // order a false isMath would wipe the text just given.
    data->SetIsMathML(isMath);
    data->SetMathML(mathML);
    return CmdUtils::ProcessCommand(command) == kSuccess;
}

bool MathMLUtils::GetMathMLOfItem(const UIDRef& item, XoString* mathML) const
{
    // After false the caller's string is as it was.
    if (!IsMathItem(item))
        return false;
    *mathML = InterfacePtr<IMathMLMetadata>(item)->GetMathML();
    return true;
}

bool MathMLUtils::SetMathMLOfItem(const UIDRef& item, const XoString& mathML)
{
    if (!IsMathItem(item))
        return false;
    // Writes to the metadata directly, without the command and the edit check of ApplyMathMLData.
    InterfacePtr<IMathMLMetadata>(item)->SetMathML(mathML);
    return true;
}

bool MathMLUtils::IsMathItem(const UIDRef& item) const
{
    const InterfacePtr<IMathMLMetadata> metadata(item);
    // Having the metadata interface is not enough: an SVG item can carry it with the flag unset,
    // and is then no math item.
    return metadata && metadata->GetIsMathML();
}

void MathMLUtils::HandleItemEvent(const UIDRef& item, const std::string& json)
{
    // Events for other items are dropped without a sign to the caller.
    if (IsMathItem(item))
        DispatchItemEvent(item, json);
}

void MathMLUtils::HandleWebViewEvent(const std::string& json)
{
    DispatchWebViewEvent(json);
}

XoRect MathMLUtils::GetSVGDocBounds(const std::string& svg) const
{
    const ParsedSVG parsed(svg);
    return parsed ? parsed->GetDocBounds() : kEmptyRect;
}

void MathMLUtils::DrawSVGString(IGraphicsPort* port, const std::string& svg, XoReal scale) const
{
    // Stays alive to the end of the function, so that it covers the whole of PlaySVG.
    const SmoothDrawing smooth(port);
    PlaySVG(CTDXPort(GetEnginePort(port)), svg, scale);
}

void MathMLUtils::SetProxyFromSVG(const UIDRef& item, const std::string& svg)
{
    // Text that does not parse, or a drawing with empty bounds, leaves the item's proxy as it was.
    if (const ParsedSVG parsed{svg}; parsed && !parsed->GetDocBounds().IsEmpty())
        MakeSVGProxy(item, parsed->GetDocBounds(), parsed->RenderToDisplayList());
}

bool MathMLUtils::GetMathSize(const std::string& mathML, MathLength* size, bool* parseFailed) const
{
    const std::string text = ReadRootAttribute(mathML, MathMarkup::kSizeAttribute, parseFailed);
    // For a size of "12pt" the length is parsed and the answer is true. When the attribute is
    // missing or empty, size keeps its old value and the answer is false, with parseFailed still
    // false.
    if (!text.empty())
        *size = MathMarkup::ParseLength(text);
    return !text.empty();
}

bool MathMLUtils::GetMathColor(const std::string& mathML, std::string* color, bool* parseFailed) const
{
    *color = ReadRootAttribute(mathML, MathMarkup::kColorAttribute, parseFailed);
    // Unlike the size in GetMathSize, the colour is overwritten in every case, with an empty
    // string when none is found.
    return !color->empty();
}

XoReal MathMLUtils::ConvertToPoints(XoReal value, const std::string& unit) const
{
    // The points in an inch are a preference, so a conversion can depend on the front document.
    // The fixed kPointsPerInch serves when no preferences are found.
    const auto units = QueryPreferences<IUnitPrefs>(GetFrontDataBase());
    return MathMarkup::ConvertToPoints({value, unit}, units ? units->GetPointsPerInch() : MathMarkup::kPointsPerInch);
}

MathColor MathMLUtils::ParseCSSColor(const std::string& color) const
{
    return MathMarkup::ParseCSSColor(color);
}

SplitMathLength MathMLUtils::ParseLengthValue(const std::string& text) const
{
    return MathMarkup::SplitLength(text);
}

void MathMLUtils::LogUsageEvent(PWSDMEvent event)
{
    const IDataBase* front = GetFrontDataBase();
    // With no document open the event is still logged, with an empty ID. The ID is added before
    // the event is moved away below.
    event.AddDocID(front ? std::to_string(front->GetIdentity()) : "");
    SDMUsageLoggingManager::GetInstance().LogUsageEvent(std::move(event));
}

void MathMLUtils::SetSVGRootSize(std::string* svg, const XoRect& bounds) const
{
    // Only the width and height count; the position of the bounds is ignored.
    MathMarkup::SetSVGRootSize(svg, bounds.Width(), bounds.Height());
}

void MathMLUtils::PrepareMathMLForExport(XoString* mathML) const
{
    // MathMarkup edits UTF-8 text in place, so the string is converted, changed and built anew.
    std::string text = mathML->GetUTF8String();
    MathMarkup::PrepareForExport(&text);
    *mathML = XoString::Plain(text);
}

void MathMLUtils::FlattenNestedMrows(tinyxml2::XMLElement* element) const
{
    // The element is dereferenced at once, so callers must pass a real one.
    MathMarkup::FlattenNestedMrows(*element);
}

bool MathMLUtils::HasMathPlaceholder(const std::string& mathML) const
{
    return MathMarkup::HasPlaceholder(mathML);
}

void MathMLUtils::AddInvalCookie(IDataBase* database, InvalHandlerID handler, MathMLSavedState state)
{
    // A database that is passed in takes precedence over the front document. The state is dropped
    // silently when there is neither, or when the handler found is null or not a
    // MathMLDOMInvalHandler, because the cast then gives null.
    const IDataBase* target = database ? database : GetFrontDataBase();
    if (auto* found =
            dynamic_cast<MathMLDOMInvalHandler*>(target ? DBUtils::GetInvalHandler(target, handler) : nullptr))
        found->RecordState(std::move(state));
}

int32_t MathMLUtils::ForwardToCanvasUtility(int32_t key)
{
    const auto canvas = UtilsBoss::QueryUtils<ICanvasUpdateUtils>();
    return canvas ? canvas->HandleKey(key) : 0;
}
