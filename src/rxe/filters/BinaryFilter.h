#pragma once

#include "rxe/filters/RXEFilter.h"

namespace RXE {

/// Delivers a file's bytes as they stand.
class BinaryFilter final : public FileFilter {
public:
    using FileFilter::FileFilter;

    size_t Decode(RXEDataSink& sink, size_t count) override;
};

} // namespace RXE
