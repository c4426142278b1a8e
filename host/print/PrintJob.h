// host/print writes documents as PostScript jobs: a port that turns marks into PostScript, and a dispatcher through
// which placed EPS files pass as they stand.
#pragma once

#include "sdk/print/PrintSettings.h"

class Document;

/// Writes all pages as one job of language level 3, in colour or as the gray plate of one ink. It stops when an item
/// sets the global error or the user cancels, and throws `HostError` when the file cannot be written.
void PrintDocument(const Document& document, const PrintSettings& settings, const PWFile& file);
