#pragma once

#include "opiengine/OpiEngineContext.h"

/// An open PostScript file, of which one section is read: the whole, what its DOS header points to, or one plate.
struct OpiFileObject {
    OpiOwnedStream stream;
    uint64_t fileSize = 0;
    /// The section as the file claims it; what it lacks shows as a short read.
    uint64_t offset = 0;
    uint64_t length = 0;
    /// From the start of the file.
    uint64_t position = 0;
};

/// Opens the file at the start of its PostScript. A failure is the host's code, not yet reported.
OpiCode OpiOpenFileObject(const OpiEngineContext& context, OpiFileObject& object, const char* path);

/// Goes back to the start of the section.
void OpiRewindFileObject(const OpiEngineContext& context, OpiFileObject& object);

/// Whether PostScript ("%!") begins at `place`, from the start of the file. Leaves the object at the start of its
/// section.
bool OpiPostScriptBeginsAt(const OpiEngineContext& context, OpiFileObject& object, uint64_t place);

/// Whether the section holds anything but whitespace; a failed read counts as something, for the copy to report.
/// Leaves the object at the start of its section.
bool OpiHoldsPostScript(const OpiEngineContext& context, OpiFileObject& object);

/// Reads on to fill `buffer`. A failure, or getting less, is a code not yet reported; `got` holds in either case.
OpiCode OpiReadFileObject(const OpiEngineContext& context, OpiFileObject& object, std::span<char> buffer,
                          uint32_t& got);

/// Writes the section to the output as it is.
OpiCode OpiCopyFileObject(OpiEngineContext& context, OpiFileObject& object, const char* path);
