/*
 * Lets the engine question a client through a callback table, and lets the plug-in put the same
 * questions to a container through the wrapper. Exceptions from the client are caught in the
 * callbacks and become an answer: false for an indexed question, all plates for the process
 * colours.
 */
#include "enginebinding/CTDXPrintPSResInfoClient.h"

#include "enginebinding/NEXClientHandOver.h"

namespace {

using Client = TDXPrintPSResInfoClient;

/// The callback of one question.
template <auto question, class... Arguments>
bool Forward(void* client, Arguments... arguments)
{
    // An exception counts as false, which tells the engine that no answer was written for this
    // index.
    return NEXGuardOr(false, [&] { return (NEXClientFrom<Client>(client)->*question)(arguments...); });
}

// Has no result to carry a failure, so it cannot use Forward. After an error all four flags are
// overwritten, even those the client had already set.
void TDXPrintPSResInfoClientProcessColorsUsedProc(void* client, bool& cyan, bool& magenta, bool& yellow, bool& black)
{
    const CNEXError error(
        NEXGuard([&] { NEXClientFrom<Client>(client)->ProcessColorsUsed(cyan, magenta, yellow, black); }));
    // Leaving a plate out would lose artwork.
    if (error)
        cyan = magenta = yellow = black = true;
}

constexpr TDXPrintPSResInfoCallbacks kCallbacks{
    .fontNeeded = Forward<&Client::FontNeeded>,
    .fontSupplied = Forward<&Client::FontSupplied>,
    .procNeeded = Forward<&Client::ProcNeeded>,
    .procSupplied = Forward<&Client::ProcSupplied>,
    .ink = Forward<&Client::Ink>,
    .nInk = Forward<&Client::NInk>,
    .rgbColor = Forward<&Client::RGBColor>,
    .cmykCustomColor = Forward<&Client::CMYKCustomColor>,
    .cmykProcessColor = Forward<&Client::CMYKProcessColor>,
    .processColorsUsed = TDXPrintPSResInfoClientProcessColorsUsedProc,
};

} // namespace

CTDXPrintPSResInfoClient::CTDXPrintPSResInfoClient(std::unique_ptr<Client> client)
    : NEXWrapper(
          NEXNewClientContainer(&TDXNewPrintPSResInfoProcs::NewPrintPSResInfoClient, std::move(client), kCallbacks))
{
}

// The flags keep their values when the wrapper is empty, so the caller must set them beforehand.
void CTDXPrintPSResInfoClient::ProcessColorsUsed(bool& cyan, bool& magenta, bool& yellow, bool& black) const
{
    if (*this)
        Row (&Methods::ProcessColorsUsed)(Get(), cyan, magenta, yellow, black);
}

Client* CTDXPrintPSResInfoClient::GetClient() const
{
    // The plug-in's own delete procedure goes along with the question; an empty wrapper gives null
    // without asking.
    return *this ? NEXClientFrom<Client>(Row(&Methods::GetClient)(Get(), NEXDeleteClientProc)) : nullptr;
}
