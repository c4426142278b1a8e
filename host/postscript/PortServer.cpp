#include "host/postscript/VRNNativeElement.h"
#include "sdk/postscript/VRN.h"

namespace {

/// Draws each record from its native form, so nothing is lost that the record's fields leave out.
class PortServer final : public qdf_BaseClass<IvrnServer_Display2> {
public:
    explicit PortServer(Ref<Port> port) : fPort(std::move(port)) {}
    ~PortServer() override { RestorePort(); }

    VRNStatus QueryInterface(VRNInterfaceID id, void** result) override
    {
        if (!result || id != kID)
            return qdf_BaseClass::QueryInterface(id, result);
        *result = static_cast<IvrnServer_Display2*>(this);
        AddRef();
        return kVRNSuccess;
    }

    VRNStatus End() override
    {
        RestorePort();
        return kVRNSuccess;
    }

    VRNStatus BeginGroup() override
    {
        Save();
        return kVRNSuccess;
    }

    VRNStatus EndGroup() override
    {
        Restore();
        return kVRNSuccess;
    }

    VRNStatus BeginRecord(const VRNDisplayRecord& record) override
    {
        if (!record.native)
            return kVRNBadParam;
        // A server that wraps this one may keep the samples to itself, and draw them in the state that is set here.
        fSamplesArrived = false;
        if (const Brush* brush = record.native->imageBrush) {
            Save();
            if (brush->paint)
                fPort->SetPaint(brush->paint, brush->matrix);
            fPort->SetOverprint(brush->compositing.overprint);
            fPort->SetOpacity(brush->compositing.opacity);
        }
        return kVRNSuccess;
    }

    VRNStatus EndRecord(const VRNDisplayRecord& record) override
    {
        if (!record.native)
            return kVRNBadParam;
        const bool isImage = record.native->imageBrush != nullptr;
        if (isImage)
            Restore();
        if (!isImage || fSamplesArrived)
            record.native->draw(*fPort);
        return kVRNSuccess;
    }

    VRNStatus ImageData(uint32_t, const uint8_t*) override { return ImageStream(nullptr); }

    VRNStatus ImageStream(IvrnServer_Stream*) override
    {
        fSamplesArrived = true;
        return kVRNSuccess;
    }

private:
    void Save()
    {
        fPort->GSave();
        ++fOpenSaves;
    }

    /// A server that is attached in the middle of a parse sees groups end that it never saw begin.
    void Restore()
    {
        if (fOpenSaves > 0) {
            --fOpenSaves;
            fPort->GRestore();
        }
    }

    void RestorePort()
    {
        while (fOpenSaves > 0)
            Restore();
    }

    const Ref<Port> fPort;
    size_t fOpenSaves = 0;
    bool fSamplesArrived = false;
};

} // namespace

VRNPtr<IvrnServer_Display> VRNNewPortServer(NEXContainerHandle port)
{
    Port* target = FromHandle<Port>(port);
    if (!target)
        return {};
    return MakeVRN<PortServer>(target);
}
