// The engine's services for printing: OPI objects, printer descriptions and fonts in PostScript form.
#pragma once

#include "sdk/engine/EngineTypes.h"
#include "sdk/engine/NEXProc.h"

#include <string>

enum class TDXOPIKind : int32_t { kEPS = 1 };

/// Where a placed graphic comes from, and whether it is left for an OPI server to put in.
struct TDXOPIRecord {
    TDXOPIKind kind = TDXOPIKind::kEPS;
    /// The graphic's extent in its own space, and that of the item which shows it.
    TDXRect bounds;
    TDXRect itemBounds;
    /// Empty for a graphic without a file.
    std::string fileName;
    bool omit = false;
};

struct TDXOPIProcs {
    static constexpr char kName[] = "TDXOPIInterface";
    NEX_PROC(NewOPIV4, "TDXNewOPIV4", NEXErrorHandle(const TDXOPIRecord&, NEXContainerHandle*));
    NEX_PROC(GetFileName, "TDXOPIGetFileName", NEXErrorHandle(NEXContainerHandle, std::string*));
};

struct TDXPPDFactoryProcs {
    static constexpr char kName[] = "TDXPPDFactoryInterface";
    /// The description of a printer; one that cannot be read lists nothing.
    NEX_PROC(NewPPD, "TDXNewPPD", NEXErrorHandle(const std::string& path, NEXContainerHandle*));
    NEX_PROC(HasOption, "TDXPPDHasOption",
             NEXErrorHandle(NEXContainerHandle, const std::string& keyword, const std::string& option, bool*));
};

/// The procedures that some kinds of font need in the job before them.
enum class GYProcSet : int32_t { kOutlineEmulation = 0, kComposite = 1, kSynthetic = 4 };

struct GYPSFontGeneratorProcs {
    static constexpr char kName[] = "GYPSFontGeneratorInterface";
    /// A generator that writes the font under `name`; null for a font that cannot be put into PostScript.
    NEX_PROC(NewPSFontGenerator, "GYNewPSFontGenerator",
             NEXErrorHandle(NEXContainerHandle font, NEXContainerHandle stream, const std::string& name, bool binary,
                            NEXContainerHandle*));
    /// Writes the glyphs that the generator has not written yet, which at first is all of them.
    NEX_PROC(DownloadIncr, "GYPSFontGeneratorDownloadIncr", NEXErrorHandle(NEXContainerHandle));
    NEX_PROC(StreamProcSet, "GYPSFontGeneratorStreamProcSet", NEXErrorHandle(GYProcSet, NEXContainerHandle stream));
    /// Writes a font whole, under its own name.
    NEX_PROC(StreamFont, "GYPSFontGeneratorStreamFont",
             NEXErrorHandle(NEXContainerHandle font, NEXContainerHandle stream));
};
