/*
 * Fits the frame of a math item to the size of a rendered SVG. The rendering's JSON result travels
 * on the command's data; Do takes the SVG from it, measures it and resizes the frame of the first
 * item in the command's list.
 */
#include "components/pageitems/svg/MathML/IMathMLUtils.h"
#include "components/pageitems/svg/MathML/IResyncMathMLCmdData.h"
#include "components/pageitems/svg/MathML/MathEditing.h"
#include "plugin/ImplementationRegistration.h"

using namespace Tavrix::serialize;

namespace {

class ResyncMathMLCmdData final : public CXoUnknown<IResyncMathMLCmdData> {
public:
    using CXoUnknown::CXoUnknown;

    void Set(const UIDRef& item, const JsonValue& result) override
    {
        fItem = item;
        fResult = result;
    }

    UIDRef GetItem() const override { return fItem; }
    const JsonValue& GetResult() const override { return fResult; }

private:
    UIDRef fItem;
    JsonValue fResult;
};

class ResyncMathMLDataCmd final : public Command {
public:
    using Command::Command;

private:
    void Do() override
    {
        // A result without this string leads to an empty size, and so to the same failure as an
        // SVG with empty bounds or an item without a frame. The frame is resized only after these
        // checks.
        const std::optional<std::string> svg =
            FindString(InterfacePtr<IResyncMathMLCmdData>(this)->GetResult(), "resultSVG");
        const XoRect size = svg ? QueryMathMLUtils()->GetSVGDocBounds(*svg) : XoRect();
        const UIDRef frame = FrameOf(fItemList.GetRef(0));
        if (size.IsEmpty() || !frame)
            return ErrorUtils::XoSetGlobalErrorCode(kFailure);
        ResizeQuietly(frame, WithSizeOf(BoundsOf(frame), size));
    }

    XoString CreateName() override { return "kResyncMathMLCmd"; }
};

} // namespace

REGISTER_IMPLEMENTATION(ResyncMathMLCmdData, kResyncMathMLCmdDataImpl);
REGISTER_IMPLEMENTATION(ResyncMathMLDataCmd, kResyncMathMLDataCmdImpl);
