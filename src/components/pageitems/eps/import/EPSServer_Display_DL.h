#pragma once

#include "components/pageitems/eps/dsc/EPSCommentServer.h"
#include "components/pageitems/eps/import/VRNStreamImageSource.h"
#include "enginebinding/CTDXPort.h"
#include "sdk/objects/InterfacePtr.h"
#include "sdk/postscript/IvrnServer_Display.h"

class IGraphicsPort;

/// Draws a parse into an engine port by way of the library's port server. It adds a cancel poll, the drawing of images
/// through the host, and the OPI information that a host port wants with them. Call `AttachCommentServer` first:
/// until then it draws nothing.
class EPSServer_Display_DL final : public qdf_BaseClass<IvrnServer_Display2>, private EPSDisplayListClient {
public:
    /// `client` is the host port behind `port`, if there is one; the caller keeps it alive. Without `offersDisplay2`
    /// the library hands images over as data, and the port server draws them.
    explicit EPSServer_Display_DL(CTDXPort port, IGraphicsPort* client = nullptr, bool offersDisplay2 = true);
    ~EPSServer_Display_DL() override;

    /// Makes the port server, and a comment server that fills the tag table or, without one, serves the client.
    VRNStatus AttachCommentServer(IEPSTagTable* tagTable, const EPSImportFlags& flags);
    /// Whether no record has been displayed yet.
    bool IsEmpty() const { return fEmpty; }

    VRNStatus QueryInterface(VRNInterfaceID id, void** result) override;
    VRNStatus Comment(IvrnServer_Stream* comment) override;
    VRNStatus Begin() override;
    VRNStatus End() override;
    VRNStatus BeginGroup() override;
    VRNStatus EndGroup() override;
    VRNStatus BeginNesting() override;
    VRNStatus EndNesting() override;
    VRNStatus BeginRecord(const VRNDisplayRecord& record) override;
    VRNStatus EndRecord(const VRNDisplayRecord& record) override;
    VRNStatus MoveTo(VRNPoint point) override;
    VRNStatus LineTo(VRNPoint point) override;
    VRNStatus CurveTo(VRNPoint control1, VRNPoint control2, VRNPoint end) override;
    VRNStatus ClosePath(VRNPoint start) override;
    VRNStatus ImageData(uint32_t count, const uint8_t* bytes) override;
    VRNStatus ImageStream(IvrnServer_Stream* samples) override;

private:
    /// What is kept of an image record until its samples come.
    struct OpenImage {
        VRNStreamImageSource::Layout layout;
        std::vector<TDXRange> decode;
        uint32_t flags = 0;
        CTDXColorSpace space;
        /// From the samples to PostScript space; nothing when the image covers no area.
        std::optional<TDXMatrix> matrix;
    };

    void DropPendingOPIInfo() override;
    void SetPendingOPIInfo(IOPIInfo* info) override;

    /// Hands a call on to the port server.
    template <class... Parameters, class... Arguments>
    VRNStatus Forward(VRNStatus (IvrnServer_Display::*operation)(Parameters...), Arguments&&... arguments);
    /// Asks the host at most twice a second, and answers false in between.
    bool PollForCancel();
    void NoteImage(const VRNDisplayRecord& record);
    void DrawImage(IvrnServer_Stream& samples);

    const CTDXPort fPort;
    IGraphicsPort* const fClient;
    const bool fOffersDisplay2;
    VRNPtr<IvrnServer_Display> fPortServer;
    std::optional<EPSCommentServer> fCommentServer;
    InterfacePtr<IOPIInfo> fPendingOPIInfo;
    OpenImage fImage;
    int32_t fLastPoll = 0;
    int32_t fNestingDepth = 0;
    bool fEmpty = true;
};
