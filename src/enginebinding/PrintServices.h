// The wrappers of the engine's services for printing.
#pragma once

#include "enginebinding/CNEXStream.h"
#include "enginebinding/Glyphane.h"
#include "sdk/engine/TDXPrintProcs.h"

/// Describes a placed graphic to the print output.
class CTDXOPI : public NEXInterfaceWrapper<TDXOPIProcs> {
public:
    using NEXWrapper::NEXWrapper;

    static CTDXOPI NewOPIV4(const TDXOPIRecord& record) { return NEXNew<CTDXOPI>(&TDXOPIProcs::NewOPIV4, record); }

    std::string GetFileName() const { return Ask(&TDXOPIProcs::GetFileName); }
};

/// What a printer has and can do.
class CTDXPPD : public NEXInterfaceWrapper<TDXPPDFactoryProcs> {
public:
    using NEXWrapper::NEXWrapper;

    static CTDXPPD NewPPD(const std::string& path) { return NEXNew<CTDXPPD>(&TDXPPDFactoryProcs::NewPPD, path); }

    bool ListsFont(const std::string& name) const { return Ask(&TDXPPDFactoryProcs::HasOption, "Font", name); }
};

/// Writes one font into a stream as PostScript.
class CGYPSFontGenerator : public NEXInterfaceWrapper<GYPSFontGeneratorProcs, CGYObject> {
public:
    using Procs = GYPSFontGeneratorProcs;
    using NEXWrapper::NEXWrapper;

    /// The font is defined under `name`. Empty when it cannot be put into PostScript.
    static CGYPSFontGenerator NewPSFontGenerator(const CGYFontDict& font, const CNEXSimpleStream& stream,
                                                 const std::string& name, bool binary)
    {
        return NEXNew<CGYPSFontGenerator>(&Procs::NewPSFontGenerator, font.Get(), stream.Get(), name, binary);
    }
    void DownloadIncr() const { Call(&Procs::DownloadIncr); }

    /// These two do nothing when the engine has no generator.
    static void StreamProcSet(GYProcSet kind, const CNEXSimpleStream& stream)
    {
        if (const Procs* procs = NEXTable<Procs>::Load())
            NEXHandleError(procs->StreamProcSet(kind, stream.Get()));
    }
    static void StreamFont(const CGYFontDict& font, const CNEXSimpleStream& stream)
    {
        if (const Procs* procs = NEXTable<Procs>::Load())
            NEXHandleError(procs->StreamFont(font.Get(), stream.Get()));
    }
};
