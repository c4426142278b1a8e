/*
 * Reads a file in full and hands its bytes to the pasting code as if they came from the clipboard,
 * together with a page and a point. The ID of the item that results is printed.
 */
#include "app/Verb.h"
#include "host/clipboard/Pasting.h"
#include "sdk/streams/IXoStream.h"

namespace {

class Paste final : public Verb {
public:
    void Declare(Usage& usage) override
    {
        usage.Positional("FILE", "The bytes on the clipboard: PostScript, a picture or MathML", fFile);
        fPlace.Declare(usage);
    }

    void Run(VerbContext& context) override
    {
        const UIDRef page = context.GetDocument().GetPage(fPlace.page);
        const std::string bytes = context.OpenInput(fFile)->ReadBytes();
        context.PrintID(PasteBytes(bytes, page, fPlace.point, context.GetUIFlags()));
    }

private:
    PWFile fFile;
    ItemPlace fPlace;
};

const VerbRow kRow = VerbRow::Of<Paste>("paste", VerbRow::kEdits, "Pastes a file's bytes as clipboard data");

} // namespace
