/*
 * Bundles edits of math items into undoable sequences, and finds the documents, frames and bounds
 * that such edits work on.
 */
#include "components/pageitems/svg/MathML/MathEditing.h"

#include "sdk/document/IDocument.h"
#include "sdk/document/IGeometry.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/math/MathRendering.h"
#include "sdk/objects/ISubject.h"
#include "sdk/selection/IHostContextUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/support/ScopeExit.h"

ErrorCode InSequence(const XoString& name, const std::function<ErrorCode()>& work)
{
    ScopedSequence sequence(name);
    const ErrorCode error = work();
    // Work can answer success and yet leave the global error set, so the global code is what the
    // caller gets.
    if (error == kSuccess)
        return ErrorUtils::XoGetGlobalErrorCode();
    // A returned error need not be set globally, so the rollback is asked for explicitly.
    sequence.Abort();
    return error;
}

IDataBase* GetFrontDataBase()
{
    const auto context = UtilsBoss::QueryUtils<IHostContextUtils>();
    return context ? context->GetFrontDocument() : nullptr;
}

XoRect BoundsOf(const UIDRef& item)
{
    return UtilsBoss::QueryUtils<IGeometryUtils>()->GetItemBounds(item);
}

XoRect WithSizeOf(const XoRect& bounds, const XoRect& size)
{
    // For bounds with their top left at x 10, y 20 and a size 30 wide and 15 high, the result
    // spans x 10 to 40 and y 20 to 35.
    return AtOrigin(size).MovedBy(bounds.LeftTop());
}

UIDRef FrameOf(const UIDRef& item)
{
    const UIDRef parent = GetParent(item);
    // A parent counts as a frame only if it has an inner matrix.
    return InterfacePtr<IInnerMatrix>(parent) ? parent : kInvalidUIDRef;
}

ErrorCode ResizeQuietly(const UIDRef& item, const XoRect& bounds)
{
    const auto subject = QueryDocument<ISubject>(item.GetDataBase());
    subject->Mute(true);
    // Runs on every way out, so a failed resize does not leave the document's subject muted.
    const ScopeExit unmute([&] { subject->Mute(false); });
    return UtilsBoss::QueryUtils<IGeometryUtils>()->ResizeItems(item, bounds);
}
