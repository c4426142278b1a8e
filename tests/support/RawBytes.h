#pragma once

#include <cstdint>
#include <string>

/// The bytes of the numbers as they lie in memory, which is also how documents store them on this platform.
template <class... Values>
std::string Raw(Values... values)
{
    return (std::string(reinterpret_cast<const char*>(&values), sizeof values) + ...);
}

/// The same with each number as 16 bits.
template <class... Values>
std::string Shorts(Values... values)
{
    return Raw(static_cast<uint16_t>(values)...);
}

/// A text after its 32-bit length.
inline std::string Counted(const std::string& text)
{
    return Raw(static_cast<int32_t>(text.size())) + text;
}
