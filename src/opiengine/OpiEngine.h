// The OPI and DCS engine filters PostScript on its way to the printer: it replaces the proxies of referenced images
// and merges DCS plates. It has no I/O of its own; all that it needs comes through `OpiHostCallbacks`.
#pragma once

#include "opiengine/OpiHostCallbacks.h"

/// What one run is to do.
struct OpiEngineOptions {
    /// Passed to every callback that takes host data.
    void* hostData = nullptr;
    /// Lists all references to the host in a pass of its own before anything is written.
    bool prescanReferences = false;
    /// Never copies the proxy of a replaced reference.
    bool stripProxies = false;
    /// Writes the replacement itself; without it only regenerated comments are written.
    bool writeReplacements = false;
    /// Resolves every reference afresh and names it by its resolved path.
    bool useResolvedPaths = false;
    bool hexImageData = false;
    /// Announces the plates of DCS files through `plateEvent`.
    bool reportPlates = false;
    bool writeOpi13Comments = false;
    bool writeOpi20Comments = false;
    bool skipPostScriptReaders = false;
    bool replaceCompFiles = false;
    bool replacePSImage = false;
    bool includeTrapFiles = false;
    bool replaceOpi13 = false;
    bool replaceOpi20 = false;
    bool replaceHelios = false;
    bool includeFonts = false;
    bool includeFiles = false;
    /// File-name endings that mark a proxy, each ended by a NUL; an empty one ends the list.
    std::array<char, 256> proxySuffixes{};
    OpiName plateName;
    OpiPlate plateIndex = OpiPlate::kComposite;
    /// The plate fields count only when this is set.
    bool separating = false;
    /// Pixels per inch above which images are down-sampled; 0 for never.
    uint32_t downSampleResolution = 0;
    /// The depth up to which included files are filtered in their turn.
    uint32_t maxNestingDepth = 0;
    /// The input's size in bytes, for progress; 0 when unknown.
    uint32_t inputSize = 0;
};

/// Filters the whole input, from `readInput`, to `writeOutput`.
OpiCode OpiFilterStream(const OpiEngineOptions* options, const OpiHostCallbacks* callbacks);

/// Writes the PostScript of the file at `path` for the plate in `options`, whose `prescanReferences` it clears.
OpiCode OpiProcessDcsFile(OpiEngineOptions* options, const OpiHostCallbacks* callbacks, const char* path);
