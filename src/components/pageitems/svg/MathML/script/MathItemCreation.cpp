/*
 * Creates a math item for a script request in two phases. The arguments are read first, one step
 * each, into members that start with defaults, and the first error ends the run before the
 * document is touched. Then the item is made inside one command sequence, either in an existing
 * frame while stored data is restored, or on a page at a layer and position. The new item goes
 * back to the script as the return data of the request.
 */
#include "components/pageitems/svg/MathML/script/MathItemCreation.h"

#include "components/pageitems/svg/MathML/IMathMLUtils.h"
#include "components/pageitems/svg/MathML/MathEditing.h"
#include "components/pageitems/svg/MathML/markup/MarkupHelpers.h"
#include "components/pageitems/svg/MathML/script/ScriptTargets.h"
#include "sdk/document/IDocument.h"
#include "sdk/script/IPageItemScriptUtils.h"

namespace {

constexpr const char* kDefaultMathML = "<math><mrow><mi>x</mi></mrow></math>";

class MathItemCreation {
public:
    MathItemCreation(ScriptID method, IScriptRequestData* request, IScript* parent)
        : fMethod(method), fRequest(request), fParent(parent)
    {
    }

    ErrorCode Run()
    {
        // The order matters: ReadPosition falls back on the page that ReadPage has set.
        for (const auto step : {&MathItemCreation::ReadMathML, &MathItemCreation::ReadPage,
                                &MathItemCreation::ReadLayer, &MathItemCreation::ReadPosition})
            if (const ErrorCode error = (this->*step)())
                return error;
        return InSequence({}, [this] { return Create(); });
    }

private:
    bool MayOmitPlace() const { return fMethod == kCreateMethod; }
    ErrorCode Invalid(ScriptID argument) const { return ScriptErrors()->ReportInvalid(fRequest, argument); }

    ErrorCode ReadMathML()
    {
        const ErrorCode error = fRequest->Extract(kMathMLProperty, &ScriptData::GetXoString, &fMathML);
        // Leaving the MathML out is an error, except for a sender that restores stored data.
        if (error == kMissingScriptValueError)
            return RestoresStoredData(fRequest) ? kSuccess : ScriptErrors()->ReportMissing(fRequest, kMathMLProperty);
        if (error != kSuccess)
            return Invalid(kMathMLProperty);
        // Null means that the text has passed; otherwise the reason is recorded before the
        // argument is reported as invalid.
        if (const char* why = MathMarkup::WhyNotXML(fMathML.GetUTF8String())) {
            ErrorUtils::SetFirstError(kInvalidScriptValueError, why);
            return Invalid(kMathMLProperty);
        }
        return kSuccess;
    }

    /// Reads an object of that class and of the parent's document; `object` stays as it is when none is given.
    ErrorCode ReadObject(ScriptID argument, ClassID boss, UIDRef* object) const
    {
        ScriptData value;
        if (fRequest->ExtractRequestData(argument, &value) != kSuccess)
            return MayOmitPlace() ? kSuccess : Invalid(argument);
        *object = GetUIDRef(value.QueryObject());
        // An object of another document, or a layer given as the page, is refused. `object` has
        // been overwritten by then, but Run stops at the error.
        return object->GetDataBase() == GetDataBase(fParent) && GetClass(*object) == boss ? kSuccess
                                                                                          : Invalid(argument);
    }

    ErrorCode ReadPage()
    {
        const auto pages = QueryDocument<IPageList>(GetDataBase(fParent));
        if (!pages)
            return kFailure;
        // The first page is the default; ReadObject replaces it when the request names another.
        fPage = GetUIDRef(pages).Sibling(pages->GetNthPageUID(0));
        return ReadObject(kPageArgument, kPageBoss, &fPage);
    }

    ErrorCode ReadLayer() { return ReadObject(kLayerArgument, kLayerBoss, &fLayer); }

    ErrorCode ReadPosition()
    {
        ScriptData value;
        if (fRequest->ExtractRequestData(kPositionArgument, &value) == kSuccess &&
            UtilsBoss::QueryUtils<IPageItemScriptUtils>()->GetPoint(value, &fPosition) == kSuccess)
            return kSuccess;
        // Without a usable point the item goes to the top left corner of its page, but only the
        // create method may rely on that.
        fPosition = BoundsOf(fPage).LeftTop();
        return MayOmitPlace() ? kSuccess : Invalid(kPositionArgument);
    }

    UIDRef CreateOnPage() const
    {
        const InterfacePtr<IHierarchy> container =
            UtilsBoss::QueryUtils<IItemContainerUtils>()->QueryContainer(InterfacePtr<IHierarchy>(fPage));
        if (!container)
            return {};
        const UIDRef item =
            QueryMathMLUtils()->CreateMathItem(fMathML, fPage.GetDataBase(), {GetUIDRef(container), fPosition});
        // The layer is set on the item's frame, not on the item itself.
        SetData<IItemLayer>(FrameOf(item), fLayer.GetUID());
        return item;
    }

    ErrorCode Create() const
    {
        // While stored data is restored the parent is the frame itself, so the page, layer and
        // position that were read go unused.
        const InterfacePtr<IScript> item(
            RestoresStoredData(fRequest)
                ? QueryMathMLUtils()->CreateMathItemInFrame(fMathML, GetDataBase(fParent), GetUIDRef(fParent))
                : CreateOnPage());
        if (!item)
            return kFailure;
        fRequest->AppendReturnData(fParent, fMethod, ScriptData(item));
        return kSuccess;
    }

    ScriptID fMethod;
    // Borrowed, as is fParent: both must stay alive until Run returns.
    IScriptRequestData* fRequest;
    IScript* fParent;
    XoString fMathML = XoString::Plain(kDefaultMathML);
    UIDRef fPage;
    /// None stands for the layer of new items.
    UIDRef fLayer;
    XoPoint fPosition;
};

} // namespace

ErrorCode CreateRequestedMathItem(ScriptID method, IScriptRequestData* request, IScript* parent)
{
    return MathItemCreation(method, request, parent).Run();
}
