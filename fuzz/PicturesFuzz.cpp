// The picture decoders of the stand-in's parsing library: WMF, EMF and PICT, each measured and then drawn into
// records.
#include "fuzz/FuzzBytes.h"
#include "host/graphics/GraphicsError.h"
#include "host/postscript/GraphicFormat.h"
#include "host/postscript/RecordPort.h"

#include <vector>

namespace {

struct RecordCounter : qdf_BaseClass<IvrnServer_Display> {
    VRNStatus BeginRecord(const VRNDisplayRecord&) override
    {
        ++records;
        return kVRNSuccess;
    }

    size_t records = 0;
};

std::vector<const GraphicFormat*> PictureFormats()
{
    std::vector<const GraphicFormat*> pictures;
    for (const GraphicFormat* format : AllFormats())
        if (format->Name() == "WMF" || format->Name() == "EMF" || format->Name() == "PICT")
            pictures.push_back(format);
    return pictures;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<const GraphicFormat*> kFormats = PictureFormats();
    FuzzBytes in(data, size);
    const uint8_t choice = in.Byte();
    const std::string_view bytes = in.Rest();
    const GraphicFormat* format = kFormats[choice % kFormats.size()];
    format->DescribeStart(bytes.substr(0, 512));
    if (!format->Describe(bytes))
        return 0;
    const auto counter = MakeVRN<RecordCounter>();
    const auto idle = VRNNewIdleServer();
    try {
        format->Draw({bytes}, *MakeRef<RecordPort>(*counter, *idle, RecordPort::Options{}));
    } catch (const GraphicsError&) {
        // A picture that cannot be drawn says so.
    }
    return 0;
}
