#pragma once

#include "sdk/engine/EngineHandle.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>

using NEXProcAddress = void (*)();

/// The binder: answers the address of a procedure, or null.
using NEXLookupProc = NEXProcAddress (*)(const char* interfaceName, const char* method, const char* exportedName);

/// The names of a procedure and, once it is served or looked up, its address.
struct NEXProcRow {
    const char* method;
    const char* exportedName;
    NEXProcAddress address;
};

template <class Signature>
struct NEXProc;

/// A row that is called like its procedure.
template <class Result, class... Parameters>
struct NEXProc<Result(Parameters...)> {
    NEXProcRow row;

    Result operator()(Parameters... arguments) const
    {
        return reinterpret_cast<Result (*)(Parameters...)>(row.address)(arguments...);
    }
};

/// Declares one row of a procedure table: a struct that holds only such rows and its name, `kName`. The one
/// declaration serves both the host, which exports the table, and the plug-in, which fills its own copy by name.
///
/// A procedure that can fail answers an error handle and puts its result into its last parameter. A handle that comes
/// back carries one reference for the caller unless the row says otherwise; a handle passed in stays the caller's.
/// No exception leaves a procedure or a callback.
#define NEX_PROC(method, exportedName, ...) NEXProc<__VA_ARGS__> method = {{#method, exportedName, nullptr}}

/// A copy of a table's rows; `std::bit_cast` makes a table of them again.
template <class Procs>
auto NEXRowsOf(const Procs& table)
{
    return std::bit_cast<std::array<NEXProcRow, sizeof(Procs) / sizeof(NEXProcRow)>>(table);
}

/// Looks the rows up, from the last to the first; false as soon as one is missing.
bool NEXLookUpRows(NEXLookupProc lookup, const char* interfaceName, std::span<NEXProcRow> rows);

/// Fills a table by name. A table with a missing procedure stays as it was, so none is ever half filled.
template <class Procs>
bool NEXFillTable(Procs& table, NEXLookupProc lookup)
{
    auto rows = NEXRowsOf(Procs());
    if (!NEXLookUpRows(lookup, Procs::kName, rows))
        return false;
    table = std::bit_cast<Procs>(rows);
    return true;
}
