#include "sdk/engine/NEXProc.h"

#include <algorithm>

bool NEXLookUpRows(NEXLookupProc lookup, const char* interfaceName, std::span<NEXProcRow> rows)
{
    return lookup && std::all_of(rows.rbegin(), rows.rend(), [&](NEXProcRow& row) {
               row.address = lookup(interfaceName, row.method, row.exportedName);
               return row.address != nullptr;
           });
}
