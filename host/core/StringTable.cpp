#include "host/core/StringTable.h"

#include "sdk/values/XoString.h"

#include <unordered_map>

namespace {

std::unordered_map<std::string_view, const char*>& Texts()
{
    static std::unordered_map<std::string_view, const char*> texts;
    return texts;
}

} // namespace

StringTable::StringTable(std::initializer_list<Row> rows)
{
    for (const Row& row : rows)
        Texts().emplace(row.key, row.text);
}

const char* FindTranslation(std::string_view key)
{
    const auto found = Texts().find(key);
    return found == Texts().end() ? nullptr : found->second;
}
