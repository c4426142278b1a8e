/*
 * Holds two process-wide maps, from keys to texts and from error codes to texts, which table
 * objects fill as they are constructed and the lookups read.
 */
#include "host/core/StringTable.h"

#include "sdk/values/XoString.h"

#include <unordered_map>

namespace {

std::unordered_map<std::string_view, const char*>& Texts()
{
    // Made at first use, so that a static table in another source file can fill it whatever the
    // order of initialisation. Keys and texts are not copied and have to last as long as the map,
    // as literals do.
    static std::unordered_map<std::string_view, const char*> texts;
    return texts;
}

std::unordered_map<ErrorCode, const char*>& ErrorTexts()
{
    static std::unordered_map<ErrorCode, const char*> texts{{kFailure, "The operation failed."}};
    return texts;
}

} // namespace

StringTable::StringTable(std::initializer_list<Row> rows)
{
    // A key that is already there keeps its first text.
    for (const Row& row : rows)
        Texts().emplace(row.key, row.text);
}

const char* FindTranslation(std::string_view key)
{
    const auto found = Texts().find(key);
    return found == Texts().end() ? nullptr : found->second;
}

ErrorTable::ErrorTable(std::initializer_list<Row> rows)
{
    for (const Row& row : rows)
        ErrorTexts().emplace(row.code, row.text);
}

// An unlisted code 42 gives "The operation failed with error 42."
std::string DescribeError(ErrorCode code)
{
    const auto found = ErrorTexts().find(code);
    return found != ErrorTexts().end() ? found->second
                                       : "The operation failed with error " + std::to_string(code) + ".";
}
