/*
 * Turns a file of MathML into a math item at a point on a page. It goes through the script
 * dispatcher, as a script that creates such an object would: the markup, the page and the position
 * become script arguments, and the object that comes back supplies the printed ID.
 */
#include "app/Verb.h"
#include "components/pageitems/svg/MathML/MathMLID.h"
#include "host/script/ScriptDispatcher.h"

namespace {

class Math final : public Verb {
public:
    void Declare(Usage& usage) override
    {
        usage.Positional("FILE", "The expression, as MathML", fFile);
        fPlace.Declare(usage);
    }

    void Run(VerbContext& context) override
    {
        const InterfacePtr<IScript> page(context.GetDocument().GetPage(fPlace.page));
        const XoString mathML = XoString::Plain(context.OpenInput(fFile)->ReadBytes());
        // The position is a list of two numbers, x before y.
        const ScriptData::List position{ScriptData().SetXoReal(fPlace.point.x), ScriptData().SetXoReal(fPlace.point.y)};
        const ScriptResult result = ScriptDispatcher().Create(context.GetDocument().GetRoot(), kMathObject,
                                                              {{kMathMLProperty, ScriptData().SetXoString(mathML)},
                                                               {kPageArgument, ScriptData(page)},
                                                               {kPositionArgument, ScriptData().SetList(position)}});
        // The dispatcher reports failure in its result, so the code and message are passed on to
        // the global error state, and no ID is printed.
        if (result.error != kSuccess)
            return ErrorUtils::XoSetGlobalErrorCode(result.error, XoString::Plain(result.message));
        context.PrintID(GetUIDRef(result.value.QueryObject()));
    }

private:
    PWFile fFile;
    ItemPlace fPlace;
};

const VerbRow kRow = VerbRow::Of<Math>("math", VerbRow::kEdits, "Typesets MathML as a math item");

} // namespace
