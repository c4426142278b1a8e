/*
 * Makes server streams from an engine stream or from another server stream. The first kind reads
 * through to its source whenever it is asked for bytes. The second is read whole, opened as a DSC
 * document and reduced to its PostScript, which is copied into memory, so the result no longer
 * depends on the input. Either way the answer is null when there is nothing to serve.
 */
#include "host/graphics/binder/EngineStream.h"
#include "host/postscript/DSCDocument.h"
#include "host/postscript/ServerStreams.h"
#include "sdk/postscript/VRN.h"

namespace {

class EngineServerStream final : public PositionedServerStream {
public:
    // The length is the caller's word and is not checked against the stream.
    EngineServerStream(Ref<PositionableStream> stream, uint32_t length)
        : PositionedServerStream(length), fStream(std::move(stream))
    {
    }

private:
    size_t Fetch(size_t offset, std::span<uint8_t> bytes) override
    {
        // Others may move the stream between two reads.
        fStream->Seek(static_cast<int64_t>(offset));
        return fStream->Read(bytes);
    }

    const Ref<PositionableStream> fStream;
};

VRNPtr<IvrnServer_Stream> PostScriptOf(IvrnServer_Stream& stream, IvrnDictionary* procSets)
{
    // A stream that cannot be read counts as empty, so the outcome is left to `Open`.
    const std::string bytes = ReadWholeStream(stream).value_or("");
    const auto document = DSCDocument::Open(bytes);
    if (!document)
        return {};
    if (procSets) {
        size_t index = 0;
        // The keys are the prefix followed by 0, 1, 2 and so on, in the document's order.
        for (const VRNProcSet& procSet : document->NeededProcSets())
            procSets->Set(VRNKey<VRNProcSet>{std::string(kVRNProcSetKeyPrefix) + std::to_string(index++)}, procSet);
    }
    return MakeVRN<MemoryServerStream>(std::string(document->PostScript()));
}

} // namespace

VRNPtr<IvrnServer_Stream> VRNNewStream(NEXContainerHandle engineStream, uint32_t length)
{
    auto* stream = FromHandle<PositionableStream>(engineStream);
    if (!stream)
        return {};
    return MakeVRN<EngineServerStream>(stream, length);
}

VRNPtr<IvrnServer_Stream> VRNDeriveStream(IvrnContext&, IvrnServer_Stream& stream)
{
    return PostScriptOf(stream, nullptr);
}

VRNPtr<IvrnServer_Stream> VRNDeriveStreamEx(IvrnContext&, IvrnServer_Stream& stream, IvrnDictionary& procSets)
{
    return PostScriptOf(stream, &procSets);
}

VRNPtr<IvrnServer_Stream> VRNFilterStream(IvrnServer_Stream& stream)
{
    return PostScriptOf(stream, nullptr);
}
