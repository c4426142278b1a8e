/*
 * Lets scripts read and set the text data, bounds, dashes and stroke type of an EPS text item. For
 * one access, `PreAccessProperty` makes the style helper, `AccessProperty` looks up the property's
 * row and has a short-lived `PropertyAccess` do the work, and `PostAccessProperty` applies the
 * style changes of a set. Data and bounds are changed by commands of their own, while dashes and
 * stroke type go through the style helper. Properties without a row are left to the base class.
 */
#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "components/pageitems/eps/text/EPSTextScriptID.h"
#include "components/pageitems/eps/text/IEPSTextItemData.h"
#include "components/pageitems/eps/text/TextStroke.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/objects/IObjectData.h"
#include "sdk/script/GraphicAttrScriptUtility.h"
#include "sdk/script/IPageItemScriptUtils.h"
#include "sdk/script/IScriptProvider.h"
#include "sdk/streams/StreamUtil.h"

namespace {

// Three dashes with their gaps; a list of seven lengths is refused. This limits what scripts may
// set and is lower than `EPSTextRecord::kMaxDashes`.
constexpr size_t kMostScriptDashes = 6;

// Pairs a side of a rectangle with the unit in which scripts measure it, so that reading and
// setting bounds can share one table and cannot differ in order.
struct Edge {
    XoReal XoRect::*member;
    ScriptUnit unit;
};

/// In the order in which scripts list them.
constexpr Edge kEdges[] = {{&XoRect::top, ScriptUnit::kVertical},
                           {&XoRect::left, ScriptUnit::kHorizontal},
                           {&XoRect::bottom, ScriptUnit::kVertical},
                           {&XoRect::right, ScriptUnit::kHorizontal}};

InterfacePtr<IPageItemScriptUtils> PageItemUtils()
{
    return UtilsBoss::QueryUtils<IPageItemScriptUtils>();
}

/// One get or set of one property.
class PropertyAccess {
public:
    PropertyAccess(ScriptID property, IScriptRequestData* request, IScript* target, GraphicAttrScriptUtility& style)
        : fProperty(property), fRequest(request), fTarget(target), fStyle(style)
    {
    }

    ErrorCode GetTextData()
    {
        MemoryXferBytes store;
        const InterfacePtr<IXoStream> out = StreamUtil::CreateMemoryStreamWrite(&store);
        // `SetTextData` switches swapping on as well. The two must agree, or data that a script
        // has read could not be written back.
        out->SetSwapping(true);
        InterfacePtr<IEPSTextItemData>(fTarget)->ReadWriteWithoutRefs(out);
        out->Close();
        // The value outlives this call, so its stream must own the bytes.
        return Answer(ScriptData().SetStream(StreamUtil::CreateMemoryStreamRead(store.TakeBytes())));
    }

    ErrorCode SetTextData(const ScriptData& value)
    {
        const InterfacePtr<IXoStream> stream = value.QueryStream();
        // A value that holds no stream leaves the text unchanged and still counts as success.
        if (!stream)
            return kSuccess;
        stream->SetSwapping(true);
        // The command reads the shared stream, closes it, and fails without touching the record if
        // the data ends too early.
        return CmdUtils::ProcessCommand<IObjectData>(kSetEPSTextDataCmdBoss, GetUIDRef(fTarget),
                                                     InterfacePtr<IXoUnknown>::Share(stream));
    }

    ErrorCode GetBounds()
    {
        const XoRect bounds = InterfacePtr<IEPSAttributes>(fTarget)->GetBounds();
        ScriptData::List edges;
        // A rectangle with left 10, top 20, right 110 and bottom 70 is listed as 20, 10, 70, 110.
        for (const Edge& edge : kEdges)
            edges.emplace_back().SetUnit(bounds.*edge.member, edge.unit);
        return Answer(ScriptData().SetList(edges));
    }

    ErrorCode SetBounds(const ScriptData& value)
    {
        // Comes before the value is looked at, so a locked item reports its lock even when the
        // list is bad.
        if (PageItemUtils()->IsLocked(fTarget))
            return kItemLockedScriptError;
        ScriptData::List edges;
        if (value.GetList(&edges) != kSuccess || edges.size() != std::size(kEdges))
            return RefuseValue();
        XoRect bounds;
        // Each side is converted before the command runs, so one bad entry refuses the whole list
        // and no half-filled rectangle reaches the item.
        for (size_t index = 0; index < edges.size(); ++index)
            if (edges[index].GetUnit(&(bounds.*kEdges[index].member), kEdges[index].unit) != kSuccess)
                return RefuseValue();
        return CmdUtils::ProcessCommand<IRectData>(kSetEPSTextBoundsCmdBoss, GetUIDRef(fTarget), bounds);
    }

    ErrorCode GetDashes()
    {
        const std::vector<XoReal> dashes = fStyle.GetStyle().dashes;
        // A solid stroke succeeds without adding anything to the answer.
        if (!IsDashed(dashes))
            return kSuccess;
        ScriptData::List lengths;
        for (const XoReal length : dashes)
            lengths.push_back(MeasuresDashes() ? ScriptData().SetUnit(length, ScriptUnit::kStrokeLength)
                                               : ScriptData().SetXoReal(length));
        return Answer(ScriptData().SetList(lengths));
    }

    ErrorCode SetDashes(const ScriptData& value)
    {
        ScriptData::List lengths;
        // An empty list is allowed and makes the stroke solid, since `IsDashed` finds no dash in
        // it.
        if (value.GetList(&lengths) != kSuccess || lengths.size() > kMostScriptDashes)
            return RefuseValue();
        // Has to make the same choice as `GetDashes`, so that lengths read under one script
        // version can be set again under it.
        const ScriptUnit unit = MeasuresDashes() ? ScriptUnit::kStrokeLength : ScriptUnit::kPlainNumber;
        std::vector<XoReal> dashes;
        for (const ScriptData& length : lengths)
            if (length.GetUnit(&dashes.emplace_back(), unit) != kSuccess)
                return RefuseValue();
        // Nothing has reached the item yet; `PostAccessProperty` applies the value when the access
        // ends.
        fStyle.AddValue(&GraphicAttributes::dashes, dashes);
        return kSuccess;
    }

    ErrorCode GetStrokeType()
    {
        const ClassID type = IsDashed(fStyle.GetStyle().dashes) ? kDashedStrokeType : kSolidStrokeType;
        return Answer(UtilsBoss::QueryUtils<IStrokeTypeScriptUtils>()->ToScriptData(type));
    }

    /// A stroke becomes dashed only by being given dashes.
    ErrorCode SetStrokeType(const ScriptData& value)
    {
        ClassID type;
        // Relies on `kSuccess` being zero: any other result leaves here with the converter's
        // error.
        if (const ErrorCode error = UtilsBoss::QueryUtils<IStrokeTypeScriptUtils>()->FromScriptData(value, &type))
            return error;
        // One dash of length zero fails `IsDashed`, so the stroke then reads as solid and is drawn
        // without dashes.
        if (type == kSolidStrokeType)
            fStyle.AddValue(&GraphicAttributes::dashes, {0.0});
        // The dashed type is accepted but changes nothing; types other than these two are refused.
        return type == kSolidStrokeType || type == kDashedStrokeType ? kSuccess : kNotApplicableScriptError;
    }

private:
    // Scripts from this version on see dashes as lengths with a unit, earlier ones as plain
    // numbers.
    bool MeasuresDashes() const { return fRequest->GetRequestContext().version >= kQV2ScriptVersion; }
    ErrorCode RefuseValue() const { return ScriptErrors()->ReportInvalid(fRequest, fProperty); }

    ErrorCode Answer(const ScriptData& value) const
    {
        fRequest->AppendReturnData(fTarget, fProperty, value);
        return kSuccess;
    }

    const ScriptID fProperty;
    IScriptRequestData* const fRequest;
    IScript* const fTarget;
    GraphicAttrScriptUtility& fStyle;
};

// Ties a property to the methods that get and set it. A new property needs a row and both methods,
// as `Access` calls them without checking for null.
struct PropertyRow {
    ScriptID id;
    ErrorCode (PropertyAccess::*get)();
    ErrorCode (PropertyAccess::*set)(const ScriptData& value);
};

constexpr PropertyRow kProperties[] = {
    {kEPSTextDataProperty, &PropertyAccess::GetTextData, &PropertyAccess::SetTextData},
    {kEPSTextBoundsProperty, &PropertyAccess::GetBounds, &PropertyAccess::SetBounds},
    {kDashAndGapProperty, &PropertyAccess::GetDashes, &PropertyAccess::SetDashes},
    {kStrokeTypeProperty, &PropertyAccess::GetStrokeType, &PropertyAccess::SetStrokeType},
};

class EPSTextItemScriptProvider final : public RepresentScriptProvider {
public:
    using RepresentScriptProvider::RepresentScriptProvider;

    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override
    {
        // The text data travels as a stream, so both getting and setting it are turned down early
        // where the request's context cannot carry one.
        if (property == kEPSTextDataProperty && !ScriptUtils()->CarriesStreams(request->GetRequestContext()))
            return kNotApplicableScriptError;
        for (const PropertyRow& row : kProperties)
            if (row.id == property)
                return Access(row, request, target);
        return RepresentScriptProvider::AccessProperty(property, request, target);
    }

    ErrorCode PreAccessProperty(ScriptID, IScriptRequestData*, IScript* target) override
    {
        // A new helper for each access keeps values collected for one target from being applied to
        // another.
        fStyle.emplace(target);
        return kSuccess;
    }

    ErrorCode PostAccessProperty(ScriptID, IScriptRequestData* request, IScript*) override
    {
        // The member is emptied before the command runs, so nothing is left over for the next
        // access even if the command fails. After a get, the helper is dropped unused.
        const std::optional<GraphicAttrScriptUtility> style = std::exchange(fStyle, std::nullopt);
        return style && request->IsPropertySet() ? style->ApplyScriptCmd() : kSuccess;
    }

    int32_t GetNumObjects(const IScriptRequestData* request, IScript* parent) override
    {
        return PageItemUtils()->GetNumObjects(request, parent);
    }

    ErrorCode AppendNthObject(const IScriptRequestData* request, IScript* parent, int32_t n,
                              ScriptList& objects) override
    {
        return PageItemUtils()->AppendNthObject(request, parent, n, objects);
    }

    ErrorCode AppendAllObjects(const IScriptRequestData* request, IScript* parent, ScriptList& objects) override
    {
        return PageItemUtils()->AppendAllObjects(request, parent, objects);
    }

private:
    ErrorCode Access(const PropertyRow& row, IScriptRequestData* request, IScript* target)
    {
        // `value()` throws when `PreAccessProperty` has not run, so the three steps must keep
        // their order.
        PropertyAccess access(row.id, request, target, fStyle.value());
        if (request->IsPropertyGet())
            return (access.*row.get)();
        if (!request->IsPropertySet())
            return kFailure;
        ScriptData value;
        // A request without the value is reported as missing, while a value of the wrong kind is
        // reported as invalid by the setter.
        if (request->ExtractRequestData(row.id, &value) != kSuccess)
            return ScriptErrors()->ReportMissing(request, row.id);
        return (access.*row.set)(value);
    }

    /// Lasts for one access.
    std::optional<GraphicAttrScriptUtility> fStyle;
};

REGISTER_IMPLEMENTATION(EPSTextItemScriptProvider, kEPSTextItemScriptProviderImpl);

} // namespace
