#pragma once

#include "enginebinding/CTDXPort.h"

class IXoUnknown;

/// Until the end of the scope, adds those of an item's swatches that print with the process inks to the ink list of a
/// port's colour conversion. The port may be empty.
class [[nodiscard]] ScopedInkList {
public:
    ScopedInkList(const CTDXPort& port, const IXoUnknown* item);
    ScopedInkList(const ScopedInkList&) = delete;
    ScopedInkList& operator=(const ScopedInkList&) = delete;
    ~ScopedInkList();

private:
    CTDXPort fPort;
    /// Empty when the options were left alone.
    CRWQDictionary fSavedOptions;
};
