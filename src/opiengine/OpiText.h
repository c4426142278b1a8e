#pragma once

#include <algorithm>
#include <array>
#include <string_view>

/// A NUL-terminated byte string in a field of `Size` bytes.
template <size_t Size>
class OpiText {
public:
    static constexpr size_t kMaxLength = Size - 1;

    OpiText() = default;
    /// Takes as much of `text` as fits.
    explicit OpiText(std::string_view text) { Assign(text); }

    /// Takes as much of `text` as fits and answers whether that was all of it.
    bool Assign(std::string_view text)
    {
        const size_t length = std::min(text.size(), kMaxLength);
        std::char_traits<char>::move(fBytes.data(), text.data(), length);
        fBytes[length] = '\0';
        return length == text.size();
    }

    const char* CStr() const { return fBytes.data(); }
    std::string_view View() const { return fBytes.data(); }
    bool Empty() const { return fBytes[0] == '\0'; }
    bool operator==(const OpiText& other) const { return View() == other.View(); }

private:
    std::array<char, Size> fBytes{};
};

/// A file's name or path.
using OpiPath = OpiText<4096>;
/// The name of a colour, a plate or a channel.
using OpiName = OpiText<104>;
/// The name of a font.
using OpiResourceName = OpiText<256>;

/// Compares without regard to the case of ASCII letters.
inline bool OpiEqualNoCase(std::string_view first, std::string_view second)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::equal(first.begin(), first.end(), second.begin(), second.end(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}
