#pragma once

#include "opiengine/readers/ImageReaderProcs.h"

/// The readers that the print road hands to the engine, in the order in which they are tried.
std::span<const ImageReaderProcs* const> GetOpiImageReaderList();
