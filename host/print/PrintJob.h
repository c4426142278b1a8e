// host/print writes documents as PostScript jobs: a port that turns marks into PostScript, and a dispatcher through
// which placed EPS files pass as they stand.
#pragma once

#include "sdk/print/PrintSettings.h"

#include <optional>

class Document;

/// The inks that a job can print alone: the process inks, then the spot inks of the document and of its items, in the
/// order found. Names that differ only in the case of ASCII letters are one ink, as they are one plate of a placed
/// file.
std::vector<XoString> ListPlateInks(const Document& document);
/// The name in `inks` of the ink that `name` names, or nothing. A process ink answers also to its name without
/// "Process ".
std::optional<XoString> FindPlateInk(const std::vector<XoString>& inks, const XoString& name);

/// Writes all pages as one job of language level 3, in colour or as the gray plate of one ink. It stops when an item
/// sets the global error or the user cancels, and throws `HostError` when the file cannot be written.
void PrintDocument(const Document& document, const PrintSettings& settings, const PWFile& file);
