#pragma once

#include "sdk/objects/DataInterfaces.h"
#include "sdk/print/PrintID.h"

/// What a print job is to hold. The defaults are what counts for a port without print data.
struct PrintSettings {
    enum class Separation : int32_t { kComposite = 2, kPlates = 3 };
    enum class Destination : int32_t { kPrinter = 0, kPortableFile = 3 };
    enum class LanguageLevel : int32_t { kLevel2 = 1, kLevel3 = 2 };
    enum class ImageData : int32_t { kAll = 0, kDownSampled = 2 };
    enum class FontDownload : int32_t { kNone = 0, kNonRomanOnly = 1, kComplete = 2 };

    /// Pixels per inch of down-sampled images.
    static constexpr uint32_t kDownSampleResolution = 72;

    bool takesPostScript = true;
    LanguageLevel languageLevel = LanguageLevel::kLevel3;
    /// A portable file may only hold fonts whose licence allows that.
    Destination destination = Destination::kPrinter;
    /// Whether binary data must be written in hexadecimal.
    bool hexData = true;
    ImageData imageData = ImageData::kAll;

    Separation separation = Separation::kComposite;
    /// The ink that is being printed, when separating.
    XoString plateName;

    /// Whether the images that OPI comments name take the place of their proxies.
    bool replacesOPIImages = false;
    /// Whether a linked EPS is left out, for an OPI server to put in.
    bool omitsEPS = false;

    FontDownload fontDownload = FontDownload::kNone;
    /// Whether the fonts that `printerDescription` lists are downloaded too.
    bool downloadsPrinterFonts = false;
    PWFile printerDescription;

    bool IsSeparating() const { return separation == Separation::kPlates; }
};

/// On a port while it prints.
using IPrintData = IData<PrintSettings, IID_IPRINTDATA.value>;
