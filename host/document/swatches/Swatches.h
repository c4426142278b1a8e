// host/document/swatches keeps a document's swatches and inks, and turns swatches into the engine's colours.
#pragma once

#include "sdk/swatches/ISwatchUtils.h"

/// Gives a new document the process inks and the swatches None, Paper, Black and Registration.
void AddReservedSwatches(IDataBase* database);
bool HasReservedSwatches(IDataBase* database);
