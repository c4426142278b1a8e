/*
 * Answers the host's questions about the image data of an EPS item by reading the item's linked
 * file. No reader is kept between calls: each question opens the file anew through
 * OpenItemRastronixReader, which first checks whether the item can have such data at all. The
 * answer then comes from the reader itself or from the clipping, colour and image functions. When
 * no reader can be had, the questions are answered with false, zero or an empty handle, and the
 * ports are left alone.
 */
#include "components/pageitems/eps/dsc/ImageEditorTags.h"
#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "plugin/ImplementationRegistration.h"
#include "rxe/glue/RastronixClipping.h"
#include "rxe/glue/RastronixImage.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/session/ISession.h"
#include "sdk/streams/IXoStream.h"

namespace {

// Names the argument at the calls. Only GetInkModel and the last question in DescribeColors accept
// CIE-based images; elsewhere these count as not opened.
constexpr bool kAcceptCIEBased = true;

class RastronixEPSImageData final : public CXoUnknown<IRastronixEPSImageData> {
public:
    using CXoUnknown::CXoUnknown;

    bool IsDataAvailable(RastronixOpenCode* code) override
    {
        // The code tells only how the opening went: when CheckFiles fails, the answer is false but
        // the code stays kRastronixOpenOK.
        const RastronixReaderRef reader = OpenItemRastronixReader(!kAcceptCIEBased, code);
        return reader && reader->CheckFiles();
    }

    NEXContainerHandle CreateImage(XoMatrix& matrix, NEXContainerHandle progress) override
    {
        // Detach passes the reference on to the caller, who has to release it. The image holds the
        // reader, which thus outlives this call.
        return CreateRastronixImage(this, OpenItemRastronixReader(), matrix, CNEXProgress(progress)).Detach();
    }

    void ClipTDXPort(NEXContainerHandle port, bool flip) override
    {
        ApplyClipPathToTDXPort(OpenItemRastronixReader(), port, flip);
    }

    void ClipGraphicsPort(IGraphicsPort* port, bool flip) override
    {
        ApplyClipPathToGraphicsPort(OpenItemRastronixReader(), port, flip);
    }

    bool GetResolution(double& x, double& y) override
    {
        const RastronixReaderRef reader = OpenItemRastronixReader();
        return reader && GetRastronixResolution(reader, x, y);
    }

    uint32_t GetInkModel(bool plates, bool composite, uint32_t& spotInks) override
    {
        const RastronixReaderRef reader = OpenItemRastronixReader(kAcceptCIEBased);
        return reader ? GetRastronixInkModel(reader, {plates, composite}, spotInks) : 0;
    }

    NEXContainerHandle GetColorProfile() override
    {
        return GetRastronixColorProfile(OpenItemRastronixReader(), this).Detach();
    }

    bool HasICCProfile() override { return Ask(&RXE::RastronixEPSReader::HasICCProfile); }

    bool GetICCProfileDescription(XoString& text) override
    {
        // The text is left unchanged when there is nothing to describe.
        const std::string description = DescribeColors();
        if (!description.empty())
            text = XoString::Plain(description);
        return !description.empty();
    }

    bool IsArchImageData() override { return Ask(&RXE::RastronixEPSReader::IsArchImageData); }

    bool GetEPSOptionFlags(bool& screens, bool& byte3) override
    {
        const RastronixReaderRef reader = OpenItemRastronixReader();
        screens = reader && reader->GetScreensOption();
        byte3 = reader && reader->GetEPSOptionByte3();
        return byte3;
    }

private:
    RastronixReaderRef OpenItemRastronixReader(bool acceptCIEBased = false, RastronixOpenCode* code = nullptr) const
    {
        // A null stream is passed on rather than handled here, so that opening fails in the usual
        // way and the code is still set.
        const InterfacePtr<IXoStream> stream =
            MayHaveImageData() ? UtilsBoss::QueryUtils<ILinkUtils>()->CreateLinkedFileStream(GetUIDRef(this)) : nullptr;
        return OpenRastronixEPSReader(stream, GetStreamPath(stream), acceptCIEBased, code);
    }

    bool MayHaveImageData() const
    {
        const uint32_t flags = InterfacePtr<IEPSAttributes>(this)->GetFlags();
        // True when the imported flag is set without the data flag. Items with both flags, or
        // without the imported one, are still judged by their tags.
        const bool importFoundNone = (flags & (kEPSImportedFlag | kEPSImageEditorDataFlag)) == kEPSImportedFlag;
        return !importFoundNone && TagsPromiseImageEditorData(this);
    }

    bool Ask(bool (RXE::RastronixEPSReader::*question)() const, bool acceptCIEBased = false) const
    {
        const RastronixReaderRef reader = OpenItemRastronixReader(acceptCIEBased);
        return reader && (*reader.*question)();
    }

    std::string DescribeColors()
    {
        // GetColorProfile gives up its reference, so it is adopted here; sharing it instead would
        // leak one.
        if (const CTDXColorProfile profile{GetColorProfile(), kAdopt}) {
            const COKTProfile icc = profile.GetICCProfile();
            return icc ? icc.ProfileDescription() : "";
        }
        // Reached without a usable profile. GetColorProfile refuses CIE-based images, so the file
        // is opened again in a way that accepts them.
        return Ask(&RXE::RastronixEPSReader::UsesCIEBased, kAcceptCIEBased) ? "CSA" : "";
    }
};

REGISTER_IMPLEMENTATION(RastronixEPSImageData, kRastronixEPSImageDataImpl);

} // namespace
