#pragma once

#include "enginebinding/CTDXPort.h"
#include "enginebinding/CTDXPrintPSResInfoClient.h"

inline namespace NEX_NT_MT {

/// The owner of a piece of EPS artwork, whom the engine asks for what it needs to draw or print it.
class TDXEPSClient : public CNEXVirtualClientBase {
public:
    explicit TDXEPSClient(uint32_t type) : fType(type) {}

    /// Draws the artwork into the port; false when it could not.
    virtual bool PlayArtwork(CTDXPort port) = 0;
    virtual bool ExamineArtwork(uint32_t* properties) = 0;
    /// How the EPS is to be put into PostScript output.
    virtual uint32_t GetInjectionType(uint32_t* out) = 0;
    /// A server that the engine will own; empty for none.
    virtual CTDXPrintPSResInfoClient GetEPSResourceServer() = 0;
    /// The engine only borrows these two, so the client keeps a reference of its own; empty for none.
    virtual CNEXContainerRef GetOPI() = 0;
    virtual CNEXSimpleStream GetFontPSStream(NEXContainerHandle font) = 0;
    /// Writes the EPS itself into the stream.
    virtual void InjectEPSContent(CNEXSimpleStream& stream, void* context) = 0;
    /// Passes the EPS into a port that takes PostScript; false when it could not.
    virtual bool PlayEPS(CTDXGStatePort& port) = 0;

    uint32_t GetType() const { return fType; }

private:
    const uint32_t fType;
};

/// The engine's container of EPS artwork; `CTDXPaint::NewEPSServer` makes a paint of it.
class CTDXEPSClient : public NEXClassWrapper<TDXEPSContainerMethods> {
public:
    using NEXWrapper::NEXWrapper;
    /// A container that owns the client; empty, and the client gone, when the engine cannot make one.
    explicit CTDXEPSClient(std::unique_ptr<TDXEPSClient> client);

    /// These two raise when the client could not play.
    void PlayArtwork(const CTDXPort& port) const { Call(&TDXEPSContainerMethods::PlayArtwork, port.Get()); }
    void PlayEPS(const CTDXGStatePort& port) const { Call(&TDXEPSContainerMethods::PlayEPS, port.Get()); }
};

} // namespace NEX_NT_MT
