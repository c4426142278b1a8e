/*
 * Stores SVG text on a single item together with what can be derived from it. The command puts the
 * text and the rectangle it was given on the item, then parses the stored text for the document's
 * own bounds and its transparency. A session setting decides whether the item's MathML swatch is
 * reset as well.
 */
#include "components/pageitems/svg/MathML/IMathMLAppliedColorData.h"
#include "components/pageitems/svg/ParsedSVG.h"
#include "components/pageitems/svg/SVGID.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/Command.h"
#include "sdk/document/IGeometry.h"
#include "sdk/objects/IByteStreamData.h"
#include "sdk/session/PagewellSessionDataManager.h"

namespace {

// Gives an item whose text cannot be parsed a size all the same; such an item also counts as
// having no transparency.
constexpr XoRect kBoundsOfUnparsableText{0, 0, 100, 100};

void StoreBoundsAndTransparency(const UIDRef& item, const std::string& text)
{
    const ParsedSVG svg(text);
    SetData<IGraphicBoundsData>(item, svg ? svg->GetDocBounds() : kBoundsOfUnparsableText);
    SetData<IBoolData>(item, svg && svg->HasTransparency());
}

class AddSVGDataToItemCmd final : public Command {
public:
    using Command::Command;

private:
    void Do() override
    {
        // With no item or several, the command does nothing and raises no error, whereas a lone
        // item without SVG storage makes it throw.
        if (fItemList.Length() != 1)
            return;
        const UIDRef item = fItemList.GetRef(0);
        const InterfacePtr<IByteStreamData> stored(item, IID_ISVGSTREAMDATA);
        if (!stored)
            throw ErrorCodeException(kFailure);
        stored->SetData(GetData<IStringData>(this).GetUTF8String());
        SetData<IRectData>(item, GetData<IRectData>(this), IID_ISVGBOUNDSDATA);
        // Parses what was stored, so this must follow `SetData` above.
        StoreBoundsAndTransparency(item, stored->GetData());
        if (PagewellSessionDataManager::GetInstance().Get<bool>(kResetMathMLSwatchKey))
            InterfacePtr<IMathMLAppliedColorData>(item)->SetSwatchUID(kInvalidUID);
    }

    XoString CreateName() override { return "AddSVGDataToItem"; }
};

} // namespace

REGISTER_IMPLEMENTATION(AddSVGDataToItemCmd, kAddSVGDataToItemCmdImpl);
