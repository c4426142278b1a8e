#pragma once

#include "host/graphics/Paint.h"
#include "host/graphics/binder/EngineStream.h"
#include "host/graphics/binder/PSResInfo.h"

/// A piece of EPS artwork, whose owner is called back for all that is needed of it. Failures are thrown as `CNEXError`.
class EPSContainer final : public EngineObject {
public:
    EPSContainer(ClientPointer client, const TDXEPSClientCallbacks& callbacks);

    uint32_t GetType() const { return AskNumber(fCallbacks.getType); }
    /// How the EPS is to be put into PostScript output.
    uint32_t GetInjectionType() const { return AskNumber(fCallbacks.getInjectionType); }
    bool ExamineArtwork() const { return AskNumber(fCallbacks.examineArtwork) != 0; }

    /// Has the artwork drawn into the port.
    void PlayArtwork(Port& port) const { Play(fCallbacks.playArtwork, port); }
    /// Has the EPS itself passed into a port that takes PostScript.
    void PlayEPS(Port& port) const { Play(fCallbacks.playEPS, port); }
    /// Has the EPS written into the stream.
    void InjectEPSContent(const Ref<EngineStream>& stream, void* context) const;

    /// Each of these is null when the owner has none.
    Ref<PSResInfo> GetEPSResourceServer() const;
    Ref<EngineObject> GetOPI() const;
    Ref<EngineStream> GetFontPSStream(const Ref<EngineObject>& font) const;

private:
    uint32_t AskNumber(NEXErrorHandle (*callback)(void*, uint32_t*)) const;
    template <class Object, class Callback, class... Arguments>
    Ref<Object> AskObject(Callback callback, Arguments... arguments) const;
    void Play(NEXErrorHandle (*callback)(void*, NEXContainerHandle), Port& port) const;

    const ClientPointer fClient;
    const TDXEPSClientCallbacks fCallbacks;
};

/// The paint of EPS artwork. A port that takes PostScript calls `container->PlayEPS` in place of `Play`.
struct EPSPaintClient final : PaintClient {
    EPSPaintClient(Ref<EPSContainer> artwork, const TDXIntRect& area) : container(std::move(artwork)), bounds(area) {}

    void Play(Port& port) const override { container->PlayArtwork(port); }

    const Ref<EPSContainer> container;
    const TDXIntRect bounds;
};
