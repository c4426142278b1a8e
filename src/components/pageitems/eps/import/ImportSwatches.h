#pragma once

struct EPSImportJob;

/// Gives the document a swatch for each named colour of the item's tag table, and makes these the item's dependents.
/// The user is asked about a process colour that differs from the swatch of its name.
void ImportSwatches(const EPSImportJob& job);
