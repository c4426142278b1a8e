// The two containers through which the engine asks a plug-in about placed EPS artwork.
#pragma once

#include "sdk/engine/NEXCoreProcs.h"

#include <string_view>

/// The buffer for the name of a font, a procset, an ink or a colour. Names come from outside files, so it can only be
/// written in a way that keeps to its capacity.
class TDXResourceName {
public:
    /// In bytes, with the closing NUL.
    static constexpr size_t kCapacity = 256;

    /// Stores as much of the name as fits.
    void Set(std::string_view name) { fText[name.copy(fText, kCapacity - 1)] = '\0'; }
    const char* GetText() const { return fText; }

private:
    char fText[kCapacity] = {};
};

/// Cyan, magenta, yellow and black from 0 to 255; red, green and blue stand in the last three.
using TDXResourceColor = std::array<uint8_t, 4>;

/// How the engine asks a resource-info client. Indices count from 0; true means that the answer was written.
struct TDXPrintPSResInfoCallbacks {
    bool (*fontNeeded)(void* client, int32_t index, TDXResourceName*);
    bool (*fontSupplied)(void* client, int32_t index, TDXResourceName*);
    bool (*procNeeded)(void* client, int32_t index, TDXResourceName*, float* version, uint16_t* revision);
    bool (*procSupplied)(void* client, int32_t index, TDXResourceName*, float* version, uint16_t* revision);
    bool (*ink)(void* client, int32_t index, TDXResourceName*, float* value);
    bool (*nInk)(void* client, int32_t index, TDXResourceName*);
    bool (*rgbColor)(void* client, int32_t index, TDXResourceName*, TDXResourceColor*);
    bool (*cmykCustomColor)(void* client, int32_t index, TDXResourceName*, TDXResourceColor*);
    bool (*cmykProcessColor)(void* client, int32_t index, TDXResourceName*, TDXResourceColor*);
    void (*processColorsUsed)(void* client, bool& cyan, bool& magenta, bool& yellow, bool& black);
};

struct TDXNewPrintPSResInfoProcs {
    static constexpr char kName[] = "TDXNewPrintPSResInfoInterface";
    /// Takes over the client; the new container has no reference yet.
    NEX_PROC(NewPrintPSResInfoClient, "TDXNewPrintPSResInfoClientProc",
             NEXContainerHandle(void* client, const TDXPrintPSResInfoCallbacks&, NEXDeleteProc));
};

struct TDXPrintPSResInfoMethods {
    static constexpr char kName[] = "TDXPrintPSResInfo";
    using NameQuestion = bool(NEXContainerHandle, int32_t index, TDXResourceName*);
    using ProcQuestion = bool(NEXContainerHandle, int32_t index, TDXResourceName*, float* version, uint16_t* revision);
    using ColorQuestion = bool(NEXContainerHandle, int32_t index, TDXResourceName*, TDXResourceColor*);

    NEX_PROC(FontNeeded, "TDXPrintPSResInfoFontNeeded", NameQuestion);
    NEX_PROC(FontSupplied, "TDXPrintPSResInfoFontSupplied", NameQuestion);
    NEX_PROC(ProcNeeded, "TDXPrintPSResInfoProcNeeded", ProcQuestion);
    NEX_PROC(ProcSupplied, "TDXPrintPSResInfoProcSupplied", ProcQuestion);
    NEX_PROC(Ink, "TDXPrintPSResInfoInk", bool(NEXContainerHandle, int32_t index, TDXResourceName*, float* value));
    NEX_PROC(NInk, "TDXPrintPSResInfoNInk", NameQuestion);
    NEX_PROC(RGBColor, "TDXPrintPSResInfoRGBColor", ColorQuestion);
    NEX_PROC(CMYKCustomColor, "TDXPrintPSResInfoCMYKCustomColor", ColorQuestion);
    NEX_PROC(CMYKProcessColor, "TDXPrintPSResInfoCMYKProcessColor", ColorQuestion);
    NEX_PROC(ProcessColorsUsed, "TDXPrintPSResInfoProcessColorsUsed",
             void(NEXContainerHandle, bool& cyan, bool& magenta, bool& yellow, bool& black));
    /// The client, for the plug-in whose delete procedure it has; null for any other.
    NEX_PROC(GetClient, "TDXPrintPSResInfoGetClient", void*(NEXContainerHandle, NEXDeleteProc));
};

/// How the engine calls the owner of EPS artwork. The resource server comes without a reference, so that the engine's
/// first one owns it; the OPI object and the font stream are lent.
/// The injection type of an owner that plays its EPS into the port; with any other, the owner writes the EPS into a
/// stream, which the engine places over the paint's bounds, y upwards.
constexpr uint32_t kTDXNoEPSInjection = 0x3FFFFFFF;

struct TDXEPSClientCallbacks {
    NEXErrorHandle (*getType)(void* client, uint32_t*);
    NEXErrorHandle (*playArtwork)(void* client, NEXContainerHandle port);
    NEXErrorHandle (*getInjectionType)(void* client, uint32_t*);
    NEXErrorHandle (*getEPSResourceServer)(void* client, NEXContainerHandle*);
    NEXErrorHandle (*getOPI)(void* client, NEXContainerHandle*);
    NEXErrorHandle (*getFontPSStream)(void* client, NEXContainerHandle font, NEXContainerHandle*);
    NEXErrorHandle (*injectEPSContent)(void* client, NEXContainerHandle stream, void* context);
    NEXErrorHandle (*playEPS)(void* client, NEXContainerHandle port);
    NEXErrorHandle (*examineArtwork)(void* client, uint32_t*);
};

struct TDXNewEPSClientProcs {
    static constexpr char kName[] = "TDXNewEPSClientInterface";
    /// Takes over the client; the new container has no reference yet.
    NEX_PROC(NewEPSClient, "TDXNewEPSClientProcV5",
             NEXContainerHandle(void* client, const TDXEPSClientCallbacks&, NEXDeleteProc));
};

struct TDXEPSContainerMethods {
    static constexpr char kName[] = "TDXEPSContainer";
    NEX_PROC(PlayArtwork, "TDXEPSContainerPlayArtworkV2", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle port));
    NEX_PROC(PlayEPS, "TDXEPSContainerPlayEPSV2", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle port));
};
