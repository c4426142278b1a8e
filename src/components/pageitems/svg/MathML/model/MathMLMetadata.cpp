// model is what is stored about math: on items, in documents and in the session's preferences.
#include "components/pageitems/svg/MathML/IMathMLMetadata.h"
#include "components/pageitems/svg/MathML/markup/BaselineRect.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/math/IItemHookList.h"
#include "sdk/streams/IXoStream.h"

namespace {

/// An ID is stored with a zero byte after it, which its length counts.
void XferElementID(IXoStream* stream, std::string& id)
{
    // An ID of three characters is stored as the length 4 and four bytes. On reading, this first
    // value is replaced by the stored length.
    auto length = static_cast<int32_t>(id.size() + 1);
    stream->XferInt32(length);
    // On reading, a length beyond the rest of the stream fails the stream before any byte of the
    // ID is read, and one of zero or less leaves the ID as it was. c_str() drops the closing zero
    // byte.
    if (stream->IsWriting())
        stream->Write({id.c_str(), id.size() + 1});
    else if (length > stream->Remaining())
        stream->Fail();
    else if (length > 0)
        id = stream->ReadBytes(length).c_str();
}

// Holds an item's markup, the rectangles of its elements and the baseline rectangle worked out
// from both. New markup marks that rectangle as invalid until new element rectangles arrive or
// CalculateBounds is called.
class MathMLMetadata final : public CXoUnknown<IMathMLMetadata> {
public:
    using CXoUnknown::CXoUnknown;

    bool GetIsMathML() const override { return fIsMath; }

    void SetIsMathML(bool isMath) override
    {
        // An item that stops being math loses its markup; setting false on one that is not math
        // leaves the markup alone.
        if (fIsMath && !isMath)
            SetIfChanged(fMathML, {});
        SetIfChanged(fIsMath, isMath);
    }

    const XoString& GetMathML() const override { return fMathML; }

    void SetMathML(const XoString& mathML) override
    {
        // Setting the same markup again keeps the bounds valid.
        if (mathML == fMathML)
            return;
        PreDirty();
        fMathML = mathML;
        fBoundsAreValid = false;
    }

    void SetElementBoundsMap(const MathElementRects& rects) override
    {
        PreDirty();
        fElementRects = rects;
        CalculateBounds();
    }

    const MathElementRects& GetElementBoundsMap() const override { return fElementRects; }
    XoRect GetBounds() const override { return fBounds; }

    void CalculateBounds() override
    {
        fBounds = CalculateBaselineRect(fMathML.GetUTF8String(), fElementRects);
        fBoundsAreValid = true;
    }

    void ReadWrite(IXoStream* stream)
    {
        stream->XferAll(fIsMath, fMathML, fBounds, fBoundsAreValid);
        // The entries pass through a vector because their IDs must be writable while they are
        // read; the map is then built again from it.
        std::vector<std::pair<std::string, XoRect>> entries(fElementRects.begin(), fElementRects.end());
        stream->XferList(entries, [stream](auto& entry) {
            XferElementID(stream, entry.first);
            stream->Xfer(entry.second);
        });
        if (stream->IsReading())
            fElementRects = MathElementRects(entries.begin(), entries.end());
    }

private:
    bool fIsMath = false;
    XoString fMathML;
    MathElementRects fElementRects;
    XoRect fBounds;
    bool fBoundsAreValid = false;
};

class SetMathMLMetadataCmd final : public Command {
public:
    using Command::Command;

private:
    void Do() override
    {
        const InterfacePtr<IMathMLMetadata> source(this), target(fItemList.GetRef(0));
        const InterfacePtr<IItemHookList> hooks(target);
        // Checked before the first change, so a target without a hook list is left untouched.
        if (!hooks)
            return ErrorUtils::XoSetGlobalErrorCode(kFailure);
        // The order matters. SetIsMathML may empty the markup, so it comes before SetMathML;
        // SetElementBoundsMap calculates the bounds from the markup, so it comes last.
        target->SetIsMathML(source->GetIsMathML());
        target->SetMathML(source->GetMathML());
        target->SetElementBoundsMap(source->GetElementBoundsMap());
        // A second run on the same item must not add the hook again.
        if (!hooks->HasHook(kMathItemHookBoss, IItemHookList::kAnyOrder))
            hooks->AddHook(kMathItemHookBoss, IItemHookList::kFirstOrder);
    }

    void DoNotify() override { NotifyDocument(this, IID_IMATHMLMETADATA); }
    XoString CreateName() override { return "MathML_SetMathMLData"; }
};

} // namespace

REGISTER_PERSISTENT_IMPLEMENTATION(MathMLMetadata, kMathMLMetadataImpl);
REGISTER_IMPLEMENTATION(SetMathMLMetadataCmd, kSetMathMLMetadataCmdImpl);
