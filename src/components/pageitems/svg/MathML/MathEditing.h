// What the operations that change math items share.
#pragma once

#include "sdk/commands/CmdUtils.h"

#include <functional>

/// The names of the undo steps that change an expression's look.
inline constexpr const char* kUpdateFontSizeName = "UpdateFontSize";
inline constexpr const char* kUpdateColorName = "UpdateMathMLColor";

/// Does `work` as one undo step, and takes all of it back when it answers an error or leaves one set.
ErrorCode InSequence(const XoString& name, const std::function<ErrorCode()>& work);

/// Null when no document is open.
IDataBase* GetFrontDataBase();

/// In the coordinates of the page.
XoRect BoundsOf(const UIDRef& item);
/// `bounds` with its top left, at the size of `size`.
XoRect WithSizeOf(const XoRect& bounds, const XoRect& size);

/// The frame that holds an item; null when it lies directly on a page, or in nothing.
UIDRef FrameOf(const UIDRef& item);

/// Resizes an item unobserved. A math frame that the user resizes scales its expression; one that follows its
/// expression must not.
ErrorCode ResizeQuietly(const UIDRef& item, const XoRect& bounds);
