/*
 * Keeps swatches and inks as objects of the document's database, with a list of UIDs for each. A
 * spot swatch and its ink are tied together by name alone, so lookups search the lists by name and
 * adding a spot also adds its ink. Commands change swatches and copy inks, the ink resources
 * report to a collector which plates a swatch or page item needs, and the usage utilities lock
 * spot swatches that imported items refer to. The reserved swatches must be added before others,
 * since they are found by their position.
 */
#include "host/document/swatches/Swatches.h"

#include "host/core/DataBase.h"
#include "host/core/DataImplementations.h"
#include "sdk/commands/CmdUtils.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/PageItemData.h"
#include "sdk/session/ISession.h"
#include "sdk/swatches/IInkResources.h"

#include <algorithm>

namespace {

// Positions in the swatch list. They must match the order of the array in AddReservedSwatches.
enum ReservedIndex { kNoneIndex, kPaperIndex, kBlackIndex, kRegistrationIndex, kReservedCount };

// The list grows at the end and offers no removal or reordering, which keeps the reserved
// positions valid. It holds UIDs; what a swatch looks like is stored with the swatch's own object.
class SwatchList final : public CXoUnknown<ISwatchList> {
public:
    using CXoUnknown::CXoUnknown;

    const std::vector<UID>& GetSwatches() const override { return fSwatches; }
    // Here and in the two getters below, at() throws if the reserved swatches have not been added
    // yet.
    UID GetNoneSwatchUID() const override { return fSwatches.at(kNoneIndex); }
    UID GetBlackSwatchUID() const override { return fSwatches.at(kBlackIndex); }
    UID GetRegistrationSwatchUID() const override { return fSwatches.at(kRegistrationIndex); }
    void Append(UID swatch) override
    {
        // Called while the list still has its old content, ahead of the change.
        PreDirty();
        fSwatches.push_back(swatch);
    }
    void ReadWrite(IXoStream* stream) { stream->Xfer(fSwatches); }

private:
    std::vector<UID> fSwatches;
};

// Searches in list order and returns the first match, or kInvalidUID. Objects that lack the
// interface are passed over.
template <class Named>
UID FindByName(IDataBase* database, const std::vector<UID>& objects, const XoString& name)
{
    const auto found = std::find_if(objects.begin(), objects.end(), [&](UID uid) {
        const InterfacePtr<Named> object(database, uid);
        return object && object->Get().name == name;
    });
    return found == objects.end() ? kInvalidUID : *found;
}

// An ink whose name is already in the list is left as it is, with its own settings, and the new
// data is dropped.
void AddInk(IDataBase* database, const Ink& ink)
{
    const InterfacePtr<IInkList> list = QueryPreferences<IInkList>(database);
    std::vector<UID> inks = list->Get();
    if (FindByName<IInk>(database, inks, ink.name))
        return;
    // One statement makes the object, puts its UID in the local list and fills in its data. The
    // document's list learns of it only through the Set that follows.
    SetData<IInk>(UIDRef(database, inks.emplace_back(database->NewUID(kInkBoss))), ink);
    list->Set(inks);
}

// Doesn't look for duplicate names, which is up to the caller. The swatch joins the list last,
// when its data is already in place.
UIDRef AppendSwatch(IDataBase* database, ClassID boss, const SwatchDefinition& definition)
{
    const UIDRef swatch(database, database->NewUID(boss));
    SetData<ISwatchInfo>(swatch, definition.info);
    SetData<IColorData>(swatch, definition.color);
    SetData<IInkTraits>(swatch, definition.traits);
    QueryPreferences<ISwatchList>(database)->Append(swatch.GetUID());
    return swatch;
}

class SwatchUtils final : public CXoUnknown<ISwatchUtils> {
public:
    using CXoUnknown::CXoUnknown;

    UID FindSwatch(IDataBase* database, const XoString& name) const override
    {
        const InterfacePtr<ISwatchList> list = QueryPreferences<ISwatchList>(database);
        return list ? FindByName<ISwatchInfo>(database, list->GetSwatches(), name) : kInvalidUID;
    }
    XoString GetSwatchName(const UIDRef& swatch) const override { return GetData<ISwatchInfo>(swatch).name; }
    UID GetBaseSwatch(const UIDRef& swatch) const override { return GetData<IInkTraits>(swatch).base; }
    bool IsSpot(const UIDRef& swatch) const override { return GetData<IInkTraits>(swatch).kind == InkTraits::kSpot; }
    // The flag belongs to the ink and not to the swatch, so this goes from the swatch's name to
    // the ink that bears it.
    bool IsConvertedToProcess(const UIDRef& swatch) const override
    {
        return GetData<IInk>(swatch.Sibling(FindInk(swatch.GetDataBase(), GetSwatchName(swatch)))).convertedToProcess;
    }
    UID FindInk(IDataBase* database, const XoString& name) const override
    {
        return FindByName<IInk>(database, GetData<IInkList>(QueryPreferences<IInkList>(database)), name);
    }

    // Gives kInvalidUID when the database has no swatch list, the name is taken or an error is
    // already pending.
    UID AddSwatch(IDataBase* database, const SwatchDefinition& swatch) override
    {
        if (!QueryPreferences<ISwatchList>(database) || FindSwatch(database, swatch.info.name) ||
            ErrorUtils::HasError())
            return kInvalidUID;
        // Opened after the checks, so a refused swatch starts no sequence. It spans both the ink
        // and the swatch.
        const ScopedSequence sequence("New Swatch");
        if (swatch.traits.kind == InkTraits::kSpot)
            AddInk(database, {.name = swatch.info.name});
        return AppendSwatch(database, kColorSwatchBoss, swatch).GetUID();
    }

    // A swatch that already has the name is returned whatever its colour or kind; the colour given
    // here counts only for a new one.
    UID FindOrAddSpot(IDataBase* database, const XoString& name, const ColorValue& color) override
    {
        const UID found = FindSwatch(database, name);
        return found ? found : AddSwatch(database, {{name}, color, {InkTraits::kSpot}});
    }
};

// Applies one change to each swatch in the item list. Tint and colour are optional and stay as
// they were when absent, but the settings are overwritten every time.
class ModifySwatchCmd final : public Command {
public:
    using Command::Command;

    void Do() override
    {
        const SwatchChange change = GetData<IModifySwatchCmdData>(this);
        for (const UID uid : fItemList) {
            const UIDRef swatch(fItemList.GetDataBase(), uid);
            InkTraits traits = GetData<IInkTraits>(swatch);
            traits.tint = change.tint.value_or(traits.tint);
            SetData<IInkTraits>(swatch, traits);
            // The old name is written back with the new settings, because the name is what leads
            // from a spot swatch to its ink.
            SetData<ISwatchInfo>(swatch, {GetData<ISwatchInfo>(swatch).name, change.settings});
            if (change.color)
                SetData<IColorData>(swatch, *change.color);
        }
    }
    XoString CreateName() override { return "Change Swatch"; }
};

// The ink to copy comes from the command's reference data and may live in another database. The
// item list serves to name the target database.
class CopyInkCmd final : public Command {
public:
    using Command::Command;

    void Do() override
    {
        const InterfacePtr<IInk> ink(GetData<IUIDRefData>(this));
        // Fails through the global error code when the source is no ink or the target keeps no ink
        // list.
        if (!ink || !QueryPreferences<IInkList>(fItemList.GetDataBase()))
            return ErrorUtils::XoSetGlobalErrorCode(kFailure);
        AddInk(fItemList.GetDataBase(), ink->Get());
    }
};

class SwatchInkResources final : public CXoUnknown<IInkResources> {
public:
    using CXoUnknown::CXoUnknown;

    void CollectInkResources(InkCollector& collector) override
    {
        const InkTraits traits = GetData<IInkTraits>(this);
        const ColorValue color = GetData<IColorData>(this);
        // A spot prints on its own plate, so the colour that stands in for it on screen adds no
        // process inks.
        if (traits.kind == InkTraits::kSpot)
            return collector.AddSpotInk(GetData<ISwatchInfo>(this).name);
        for (const UID uid : traits.inks)
            AddInkTo(collector, GetData<IInk>(UIDRef(GetDataBase(this), uid)));
        // A mixed ink has reported its inks above and skips this loop. A CMYK colour needs the
        // plates with a value above 0, so 0, 0.5, 0, 1 reports plates 1 and 3. A colour in another
        // space reports all of them.
        for (size_t plate = 0; plate < std::size(kProcessInkNames) && traits.inks.empty(); ++plate)
            if (color.space != kCMYKSpace || (plate < color.values.size() && color.values[plate] > 0))
                collector.AddProcessInk(InkCollector::ProcessInk(plate));
    }

private:
    // The position in kProcessInkNames becomes the collector's ProcessInk, so both must have the
    // same order.
    static void AddInkTo(InkCollector& collector, const Ink& ink)
    {
        const auto* process = std::find(std::begin(kProcessInkNames), std::end(kProcessInkNames), ink.name);
        if (process == std::end(kProcessInkNames))
            collector.AddSpotInk(ink.name);
        else
            collector.AddProcessInk(InkCollector::ProcessInk(process - kProcessInkNames));
    }
};

// Passes the question on to the swatches of the fill and the stroke. A swatch without ink
// resources, such as None, is skipped.
class StyleInkResources final : public CXoUnknown<IInkResources> {
public:
    using CXoUnknown::CXoUnknown;

    void CollectInkResources(InkCollector& collector) override
    {
        const GraphicStyle style = GetData<IGraphicStyle>(this);
        for (const UID uid : {style.fillSwatch, style.strokeSwatch})
            if (const InterfacePtr<IInkResources> swatch{GetDataBase(this), uid})
                swatch->CollectInkResources(collector);
    }
};

// Keeps two flags in step for spots that items refer to: the swatch can't be deleted, and its ink
// is marked as imported.
class InkUsageUtils final : public CXoUnknown<IInkUsageUtils> {
public:
    using CXoUnknown::CXoUnknown;

    void ItemWasImported(const UIDRef& item) override
    {
        UIDList used(item.GetDataBase());
        AddSwatchesOf(item, used);
        for (const UID swatch : used)
            SetInUse(item.Sibling(swatch), true);
    }

    // Has to run while the items still exist, as it reads their references. If two items use one
    // spot and the first is deleted, the spot is in both freed and kept and stays locked; once the
    // second goes, it is missing from kept and is released.
    ErrorCode ItemsWillBeDeleted(const UIDList& items) override
    {
        auto* database = static_cast<DataBase*>(items.GetDataBase());
        UIDList freed(database), kept(database);
        for (const UID item : items)
            AddSwatchesOf({database, item}, freed);
        // Spares the walk through the database when the items refer to no swatch.
        if (freed.IsEmpty())
            return kSuccess;
        for (const auto& [uid, object] : database->GetObjects())
            if (!items.Contains(uid))
                AddSwatchesOf({database, uid}, kept);
        for (const UID swatch : freed)
            SetInUse({database, swatch}, kept.Contains(swatch));
        return kSuccess;
    }

private:
    static void AddSwatchesOf(const UIDRef& item, UIDList& swatches)
    {
        if (const InterfacePtr<ISwatchReferenceData> references{item})
            references->GetSwatchReferences(swatches);
    }

    static void SetInUse(const UIDRef& swatch, bool inUse)
    {
        const InterfacePtr<ISwatchUtils> utils = UtilsBoss::QueryUtils<ISwatchUtils>();
        // Besides having no ink of their own, reserved swatches must not get past here: releasing
        // Black would set its canDelete to true.
        if (!utils->IsSpot(swatch))
            return;
        SwatchInfo info = GetData<ISwatchInfo>(swatch);
        info.settings.canDelete = !inUse;
        SetData<ISwatchInfo>(swatch, info);
        const UIDRef inkRef = swatch.Sibling(utils->FindInk(swatch.GetDataBase(), info.name));
        Ink ink = GetData<IInk>(inkRef);
        ink.imported = inUse;
        SetData<IInk>(inkRef, ink);
    }
};

using SwatchInfoData = PersistentData<ISwatchInfo>;
using ColorData = PersistentData<IColorData>;
using InkTraitsData = PersistentData<IInkTraits>;
using ReservedSwatch = PersistentData<IReservedSwatch>;
using InkData = PersistentData<IInk>;
using InkList = PersistentData<IInkList>;
using ModifySwatchCmdData = TransientData<IModifySwatchCmdData>;

// These names are the strings given to Host in the table below, so a renamed class has to change
// in both places.
HOST_IMPLEMENTATION(SwatchList);
HOST_IMPLEMENTATION(SwatchUtils);
HOST_IMPLEMENTATION(ModifySwatchCmd);
HOST_IMPLEMENTATION(ModifySwatchCmdData);
HOST_IMPLEMENTATION(CopyInkCmd);
HOST_IMPLEMENTATION(SwatchInkResources);
HOST_IMPLEMENTATION(StyleInkResources);
HOST_IMPLEMENTATION(InkUsageUtils);
HOST_IMPLEMENTATION(SwatchInfoData);
HOST_IMPLEMENTATION(ColorData);
HOST_IMPLEMENTATION(InkTraitsData);
HOST_IMPLEMENTATION(ReservedSwatch);
HOST_IMPLEMENTATION(InkData);
HOST_IMPLEMENTATION(InkList);

// The colour swatch builds on the plain one and adds colour, traits and ink resources. A swatch of
// the plain boss therefore has no colour data, which is how EngineColorOf recognises one that
// paints nothing.
const BossTable kBosses{
    Boss(kSwatchBoss, {{IID_ISWATCHINFO, Host("SwatchInfoData")}, {IID_IRESERVEDSWATCH, Host("ReservedSwatch")}}),
    Boss(kColorSwatchBoss, kSwatchBoss,
         {{IID_ICOLORDATA, Host("ColorData")},
          {IID_IINKTRAITS, Host("InkTraitsData")},
          {IID_IINKRESOURCES, Host("SwatchInkResources")}}),
    Boss(kInkBoss, {{IID_IINK, Host("InkData")}}),
    CommandBoss(kModifySwatchCmdBoss, Host("ModifySwatchCmd"), {IID_IMODIFYSWATCHCMDDATA, Host("ModifySwatchCmdData")}),
    CommandBoss(kCopyInkCmdBoss, Host("CopyInkCmd"), {IID_IUIDREFDATA, Host("UIDRefData")}),
    AddTo(kPageItemBoss, {{IID_IINKRESOURCES, Host("StyleInkResources")}}),
    AddTo(kDocWorkspaceBoss, {{IID_ISWATCHLIST, Host("SwatchList")}, {IID_IINKLIST, Host("InkList")}}),
    AddTo(kUtilsBoss, {{IID_ISWATCHUTILS, Host("SwatchUtils")}, {IID_IINKUSAGEUTILS, Host("InkUsageUtils")}}),
};

} // namespace

// Meant for a database whose swatch list is still empty. Inks that exist are skipped, but the
// swatches are appended without a check, so a second call would list them twice.
void AddReservedSwatches(IDataBase* database)
{
    for (const char* name : kProcessInkNames)
        AddInk(database, {.name = XoString::Plain(name), .isProcess = true});
    constexpr SwatchSettings kFixed{.canDelete = false, .canEdit = false};
    // In the order of ReservedIndex.
    const SwatchDefinition reserved[kReservedCount] = {
        {{"None", kFixed}},
        {{"Paper", kFixed}, {kCMYKSpace, {0, 0, 0, 0}}},
        {{"Black", kFixed}, {kCMYKSpace, {0, 0, 0, 1}}},
        {{"Registration", kFixed}, {kCMYKSpace, {1, 1, 1, 1}}, {InkTraits::kAllPlates}},
    };
    for (const SwatchDefinition& swatch : reserved) {
        // None is the entry without a colour space, and so gets the boss without colour data.
        const ClassID boss = swatch.color.space == kNoColorSpace ? kSwatchBoss : kColorSwatchBoss;
        SetData<IReservedSwatch>(AppendSwatch(database, boss, swatch), true);
    }
}

// Goes by the number of entries alone and doesn't look at which swatches they are.
bool HasReservedSwatches(IDataBase* database)
{
    return QueryPreferences<ISwatchList>(database)->GetSwatches().size() >= kReservedCount;
}
