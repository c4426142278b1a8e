/*
 * Connects a client object to the engine: the constructor hands over the client with a table of
 * callbacks, and each callback turns its void pointer back into the client and forwards to one
 * method. The bodies run inside NEXGuard, so a failure reaches the engine as an error handle. The
 * two callbacks that play go through Play, which also turns a false answer into an error; the
 * others go through Answer.
 */
#include "enginebinding/CTDXEPSClient.h"

#include "enginebinding/NEXClientHandOver.h"

namespace {

/// Runs the body of a callback with its client, unless an argument is missing.
template <class Body>
NEXErrorHandle Answer(void* client, bool hasArguments, const char* badArguments, Body body)
{
    return NEXGuard([&] {
        // Raised inside the guard, so a missing argument comes back as an error handle, and a body
        // may dereference its out pointer unchecked.
        if (!client || !hasArguments)
            NEXRaiseError(badArguments);
        body(*NEXClientFrom<TDXEPSClient>(client));
    });
}

// The engine gets no separate result from these callbacks, so a client's false has to become an
// error. The test stops at a null client before the body can use it.
template <class Body>
NEXErrorHandle Play(void* client, Body body)
{
    return NEXGuard([&] {
        if (!client || !body(*NEXClientFrom<TDXEPSClient>(client)))
            NEXRaiseError("client playEPS failed");
    });
}

NEXErrorHandle TDXEPSClientGetTypeProc(void* client, uint32_t* out)
{
    return Answer(client, out, "client getType bad params", [&](TDXEPSClient& eps) { *out = eps.GetType(); });
}

NEXErrorHandle TDXEPSClientExamineArtworkProc(void* client, uint32_t* out)
{
    return Answer(client, out, "client ExamineArtwork bad params",
                  [&](TDXEPSClient& eps) { *out = eps.ExamineArtwork(out); });
}

NEXErrorHandle TDXEPSClientGetInjectionTypeProc(void* client, uint32_t* out)
{
    return Answer(client, out, "client GetInjectionType bad params",
                  [&](TDXEPSClient& eps) { *out = eps.GetInjectionType(out); });
}

NEXErrorHandle TDXEPSClientGetEPSResourceServerProc(void* client, NEXContainerHandle* out)
{
    // Gives up the wrapper's reference without releasing it, because the engine takes it over; a
    // plain Get would leave the engine with a reference that the temporary has dropped.
    return Answer(client, out, "client GetEPSResourceServer bad params",
                  [&](TDXEPSClient& eps) { *out = eps.GetEPSResourceServer().DecrementWithoutDelete(); });
}

NEXErrorHandle TDXEPSClientGetOPIProc(void* client, NEXContainerHandle* out)
{
    // The temporary wrapper drops its reference when this statement ends, so the handle stays good
    // only through the reference that the client keeps.
    return Answer(client, out, "client GetOPI bad params", [&](TDXEPSClient& eps) { *out = eps.GetOPI().Get(); });
}

NEXErrorHandle TDXEPSClientGetFontPSStreamProc(void* client, NEXContainerHandle font, NEXContainerHandle* out)
{
    return Answer(client, font && out, "client GetFontPSStream bad params",
                  [&](TDXEPSClient& eps) { *out = eps.GetFontPSStream(font).Get(); });
}

NEXErrorHandle TDXEPSClientInjectEPSContentProc(void* client, NEXContainerHandle stream, void* context)
{
    return Answer(client, stream && context, "client InjectEPSContent bad params", [&](TDXEPSClient& eps) {
        CNEXSimpleStream wrapped(stream);
        eps.InjectEPSContent(wrapped, context);
    });
}

NEXErrorHandle TDXEPSClientPlayArtworkProc(void* client, NEXContainerHandle port)
{
    return Play(client, [&](TDXEPSClient& eps) { return eps.PlayArtwork(CTDXPort(port)); });
}

NEXErrorHandle TDXEPSClientPlayEPSProc(void* client, NEXContainerHandle port)
{
    return Play(client, [&](TDXEPSClient& eps) {
        // PlayEPS takes a non-const reference, so the wrapper must be a named object.
        CTDXGStatePort wrapped(port);
        return eps.PlayEPS(wrapped);
    });
}

// Filled by position, so the order must follow the fields of the struct. Several callbacks share a
// signature, such as the two that play, and the compiler would not notice if they were swapped.
constexpr TDXEPSClientCallbacks kCallbacks{
    TDXEPSClientGetTypeProc,          TDXEPSClientPlayArtworkProc,
    TDXEPSClientGetInjectionTypeProc, TDXEPSClientGetEPSResourceServerProc,
    TDXEPSClientGetOPIProc,           TDXEPSClientGetFontPSStreamProc,
    TDXEPSClientInjectEPSContentProc, TDXEPSClientPlayEPSProc,
    TDXEPSClientExamineArtworkProc,
};

} // namespace

CTDXEPSClient::CTDXEPSClient(std::unique_ptr<TDXEPSClient> client)
    : NEXWrapper(NEXNewClientContainer(&TDXNewEPSClientProcs::NewEPSClient, std::move(client), kCallbacks))
{
}
