/*
 * Keeps an item's SVG text and saves it with the document. Changing the text also empties the
 * display list cached on the same item, so the next drawing is made from the new text.
 */
#include "components/pageitems/eps/display/IEPSDisplayInfo.h"
#include "enginebinding/CTDXDisplayList.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/objects/IByteStreamData.h"
#include "sdk/streams/IXoStream.h"

namespace {

/// The SVG text that an item carries in the document.
class SVGStreamData final : public CXoUnknown<IByteStreamData> {
public:
    using CXoUnknown::CXoUnknown;

    const std::string& GetData() const override { return fText; }

    void SetData(const std::string& text) override
    {
        // An equal text keeps the cached list and does not mark the document as changed.
        if (text == fText)
            return;
        PreDirty();
        // Without this SVGShape would go on drawing the list of the old text.
        if (const InterfacePtr<IEPSDisplayInfo> cache{this})
            cache->SetDisplayList({});
        fText = text;
    }

    /// The stored length counts the zero byte that ends the text.
    void ReadWrite(IXoStream* stream)
    {
        // For "abc" this writes the length 4 and then a, b, c and a zero byte. When reading, the
        // length is checked against what remains before any text is read, and the text ends at its
        // first zero byte.
        auto length = static_cast<int32_t>(fText.size() + 1);
        stream->XferInt32(length);
        if (stream->IsWriting())
            stream->XferByte(fText.data(), length);
        else if (length > stream->Remaining())
            stream->Fail();
        else if (length > 0)
            fText = stream->ReadBytes(length).c_str();
    }

private:
    std::string fText;
};

} // namespace

REGISTER_PERSISTENT_IMPLEMENTATION(SVGStreamData, kSVGStreamDataImpl);
