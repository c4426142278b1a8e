#pragma once

#include "sdk/values/IDs.h"

#include <initializer_list>
#include <string>

/// A static table of keys and their texts; the tables stand in resources/strings. A key that no table has is its own
/// text.
struct StringTable {
    struct Row {
        const char* key;
        const char* text;
    };

    StringTable(std::initializer_list<Row> rows);
};

/// A static table of the texts for error codes that are set without a message.
struct ErrorTable {
    struct Row {
        ErrorCode code;
        const char* text;
    };

    ErrorTable(std::initializer_list<Row> rows);
};

/// The tables' text for a code, or a general one that names it.
std::string DescribeError(ErrorCode code);
