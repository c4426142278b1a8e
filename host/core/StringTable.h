#pragma once

#include <initializer_list>

/// A static table of keys and their texts; the tables stand in resources/strings. A key that no table has is its own
/// text.
struct StringTable {
    struct Row {
        const char* key;
        const char* text;
    };

    StringTable(std::initializer_list<Row> rows);
};
