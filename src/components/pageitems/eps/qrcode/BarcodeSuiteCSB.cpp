/*
 * Decides, for each kind of concrete selection, whether a new QR code can go there and where. The
 * base class drives a create: it asks `GetTarget`, calls the facade with that and ends with
 * `FinishCreate`, so the classes here mostly override those steps. The default suite names a
 * database without an item, which leaves the code held; the layout suite names the selected item,
 * which the facade fills. The text suite also has the code held first, and then takes it from the
 * place gun into the text.
 */
#include "components/pageitems/eps/qrcode/BarcodeSuiteCSB.h"

#include "components/pageitems/eps/qrcode/IQRCodeDataRef.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/IDocument.h"
#include "sdk/placing/IPlaceBehavior.h"
#include "sdk/placing/IPlaceGun.h"
#include "sdk/selection/IHostContextUtils.h"
#include "sdk/selection/SelectionExt.h"
#include "sdk/selection/Selections.h"
#include "sdk/selection/TextSelection.h"

namespace {

/// With nothing selected, the new code stays held for placing.
class BarcodeSuiteDefaultCSB final : public BarcodeSuiteCSB {
public:
    using BarcodeSuiteCSB::BarcodeSuiteCSB;

    // True without a look at the document; a target without a database is still turned down by the
    // base's `Create`.
    bool CanCreateQRCode() const override { return true; }

private:
    UIDRef GetTarget() const override { return {GetData<ISelectedDocument>(this), kInvalidUID}; }
};

// Works on a single page item: with none or several selected, it takes no new code and finds no
// existing one.
class BarcodeSuiteLayoutCSB final : public BarcodeSuiteCSB {
public:
    using BarcodeSuiteCSB::BarcodeSuiteCSB;

    bool CanCreateQRCode() const override
    {
        const InterfacePtr<IPlaceBehavior> behavior(OnlyEntry(GetData<ILayoutTarget>(this)));
        return behavior && behavior->CanReplace();
    }

    bool IsQRCodeSelected() const override { return bool(FindSelectedQRCodeItem()); }

    // The base derives `GetQRCodeDataUID` from this, so overriding this one serves both getters.
    UIDRef GetQRCodeDataRef() override
    {
        const UIDRef item = FindSelectedQRCodeItem();
        return item ? GetQRCodeData(item) : UIDRef::gNull;
    }

private:
    static UIDRef OnlyEntry(const UIDList& items) { return items.Length() == 1 ? items.GetRef(0) : UIDRef::gNull; }

    UIDRef GetTarget() const override { return GetData<ILayoutTarget>(this).GetRef(0); }

    /// The selected item itself, or what it frames.
    UIDRef FindSelectedQRCodeItem() const
    {
        const UIDRef selected = OnlyEntry(GetData<ILayoutTarget>(this));
        // The selected item is tried before its child, and the child counts only if it is the only
        // one: a frame with two children is not searched further.
        for (const UIDRef& item : {selected, OnlyEntry(GetChildren(selected))})
            if (UtilsBoss::QueryUtils<IItemKindUtils>()->IsQRCode(InterfacePtr<IHierarchy>(item)))
                return item;
        return UIDRef::gNull;
    }
};

/// The new code takes the place of the selected text, as an inline item.
class BarcodeSuiteTextCSB final : public BarcodeSuiteCSB {
public:
    using BarcodeSuiteCSB::BarcodeSuiteCSB;

    bool CanCreateQRCode() const override
    {
        const InterfacePtr<ITextEditCheck> check(this);
        return check && check->CanInsert();
    }

private:
    InterfacePtr<IStory> QueryStory() const
    {
        // Null when the selection has no text target, so the callers have to allow for a missing
        // story.
        const InterfacePtr<ITextTarget> target(this);
        return target ? target->QueryStory() : nullptr;
    }

    IDataBase* GetTextTargetDataBase() const { return GetDataBase(QueryStory()); }
    // There is no UID, so the facade does not try to place the code and leaves it on the gun for
    // `FinishCreate`.
    UIDRef GetTarget() const override { return {GetTextTargetDataBase(), kInvalidUID}; }
    ErrorCode FinishCreate(IDataBase* database) override { return InsertHeldItemAtText(database); }

    ErrorCode InsertHeldItemAtText(IDataBase* database) const
    {
        const InterfacePtr<IStory> story = QueryStory();
        const InterfacePtr<ITextRange> selected = story ? InterfacePtr<ITextTarget>(this)->QueryRange() : nullptr;
        const InterfacePtr<IPlaceBehavior> behavior(selected);
        const auto gun = QueryDocument<IPlaceGun>(database);
        // All that is needed is checked before the text is touched, so this failure leaves the
        // selected text in place.
        if (!behavior || !gun || !gun->IsLoaded())
            return kFailure;

        // Copied before the deletion, because the start is needed again for the caret.
        const RangeData range = selected->Get();
        const auto editing = UtilsBoss::QueryUtils<ITextEditUtils>();
        // The selected text goes first, so the code replaces it instead of standing beside it.
        editing->DeleteText(story, range);
        editing->AnnounceEdit(database);
        UtilsBoss::QueryUtils<IPlaceGunUtils>()->DropDeletedItems(gun);
        story->Recompose();

        IPlaceBehavior::AfterPlace afterPlace = IPlaceBehavior::kStopPlacing;
        behavior->ProcessReplace({database, gun->GetFirstItemUID()}, &afterPlace, IPlaceBehavior::kFromPlaceGun);
        // The text is already deleted here, so an error leaves by exception and not as a return
        // value like the checks above.
        if (ErrorUtils::HasError())
            throw ErrorCodeException(ErrorUtils::XoGetGlobalErrorCode());
        // If the range was 5 to 9, the caret goes to 5, where the deleted text began.
        PutCaretAt(*story, range.start);
        return kSuccess;
    }

    static void PutCaretAt(const IStory& story, int32_t index)
    {
        const auto context = UtilsBoss::QueryUtils<IHostContextUtils>();
        const RangeData thread = story.GetThreadRange(index);
        // An index at the very end of its thread gets no caret: with a thread of 0 to 12, index 12
        // returns here and 11 goes on.
        if (!context || thread.end == index)
            return;
        // A range with equal start and end is a caret and selects no text.
        RangeData caret{index, index};
        caret.ClipTo(thread);
        UtilsBoss::QueryUtils<ITextSelectionUtils>()->SelectText(GetUIDRef(&story), caret, context->GetActiveContext());
    }
};

// Table cells and elements of the structure take no code, so the abstract suite turns to the default one.
using BarcodeSuiteTableCSB = BarcodeSuiteCSB;
using BarcodeSuiteXMLCSB = BarcodeSuiteCSB;

} // namespace

REGISTER_IMPLEMENTATION(BarcodeSuiteDefaultCSB, kBarcodeSuiteDefaultCSBImpl);
REGISTER_IMPLEMENTATION(BarcodeSuiteLayoutCSB, kBarcodeSuiteLayoutCSBImpl);
REGISTER_IMPLEMENTATION(BarcodeSuiteTextCSB, kBarcodeSuiteTextCSBImpl);
// This name and the next stand for the plain base class, registered under two implementation IDs.
REGISTER_IMPLEMENTATION(BarcodeSuiteTableCSB, kBarcodeSuiteTableCSBImpl);
REGISTER_IMPLEMENTATION(BarcodeSuiteXMLCSB, kBarcodeSuiteXMLCSBImpl);
REGISTER_IMPLEMENTATION(SelectionExt<IBarcodeSuite>, kBarcodeSuiteDefaultCSBSelectionExtImpl);
REGISTER_IMPLEMENTATION(SelectionExt<IBarcodeSuite>, kBarcodeSuiteLayoutCSBSelectionExtImpl);
REGISTER_IMPLEMENTATION(SelectionExt<IBarcodeSuite>, kBarcodeSuiteTextCSBSelectionExtImpl);
REGISTER_IMPLEMENTATION(SelectionExt<IBarcodeSuite>, kBarcodeSuiteTableCSBSelectionExtImpl);
REGISTER_IMPLEMENTATION(SelectionExt<IBarcodeSuite>, kBarcodeSuiteXMLCSBSelectionExtImpl);
