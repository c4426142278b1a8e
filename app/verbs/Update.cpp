/*
 * Passes the document's database and the context's UI flags to UpdateLinks; it declares no
 * arguments.
 */
#include "app/Verb.h"
#include "host/document/placing/Placing.h"

namespace {

class Update final : public Verb {
public:
    void Run(VerbContext& context) override { UpdateLinks(context.GetDataBase(), context.GetUIFlags()); }
};

const VerbRow kRow = VerbRow::Of<Update>("update", VerbRow::kEdits, "Updates the links whose files changed");

} // namespace
