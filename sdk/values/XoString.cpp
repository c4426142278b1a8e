/*
 * Converts text between its stored bytes, UTF-8 and UTF-16, and looks up and fills in translated
 * strings. Readers go through `TakeCharacter`, which decodes one character at a time and takes a
 * malformed byte as a Latin-1 character, so no input makes a conversion fail. The translatable
 * flag marks text that may still be a key; translating, appending and reading from a stream clear
 * it, so finished text is not looked up again.
 */
#include "sdk/values/XoString.h"

#include "sdk/streams/IXoStream.h"

#include <algorithm>

const XoString kNullString;

namespace {

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Clears the low ten bits, which leaves the first unit of the half's range: 0xDC41 becomes 0xDC00,
// a low surrogate.
bool IsSurrogate(char32_t unit, char32_t half)
{
    return (unit & ~0x3FFu) == half;
}

bool IsCharacter(char32_t code)
{
    return code <= 0x10FFFF && !IsSurrogate(code, kHighSurrogates) && !IsSurrogate(code, kLowSurrogates);
}

// Takes one character off the front of `bytes`, which must not be empty. Only the lead byte is
// removed until the whole sequence has proved valid, so after a malformed one the following bytes
// are read again on their own. For C3 A9 the lead leaves 3, and 3 << 6 | 0x29 is 0xE9.
char32_t TakeCharacter(std::string_view& bytes)
{
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, kFirstSupplementary};
    const auto lead = static_cast<uint8_t>(bytes.front());
    bytes.remove_prefix(1);
    const size_t more = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (more == 0 || more > bytes.size())
        return lead;
    // Keeps the payload bits of the lead: five, four or three of them for one, two or three bytes
    // to follow.
    char32_t code = lead & (0x3F >> more);
    for (const char byte : bytes.substr(0, more)) {
        if ((byte & 0xC0) != 0x80)
            return lead;
        code = code << 6 | (byte & 0x3F);
    }
    // Refuses overlong forms, surrogates and codes above 0x10FFFF. C0 80 would decode to 0, which
    // is below 0x80, so it counts as the two characters 0xC0 and 0x80.
    if (code < kLeast[more] || !IsCharacter(code))
        return lead;
    bytes.remove_prefix(more);
    return code;
}

// The reverse of `TakeCharacter`; `code` must be a valid character. 0xE9 needs one more byte: 0xC0
// | 3 gives C3, then 0x80 | 0x29 gives A9.
void AppendUTF8(std::string& bytes, char32_t code)
{
    constexpr uint8_t kLeads[] = {0, 0xC0, 0xE0, 0xF0};
    int more = code < 0x80 ? 0 : code < 0x800 ? 1 : code < kFirstSupplementary ? 2 : 3;
    bytes += static_cast<char>(kLeads[more] | code >> 6 * more);
    while (more-- > 0)
        bytes += static_cast<char>(0x80 | (code >> 6 * more & 0x3F));
}

std::string LowerCase(std::string text)
{
    for (char& letter : text)
        if (letter >= 'A' && letter <= 'Z')
            letter += 'a' - 'A';
    return text;
}

} // namespace

XoString XoString::Plain(std::string_view bytes)
{
    XoString text;
    text.fBytes = bytes;
    text.fTranslatable = false;
    return text;
}

XoString XoString::FromWide(std::u16string_view units)
{
    std::string bytes;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        // A pair is joined and its second unit skipped: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. A surrogate without its partner falls through and becomes the
        // replacement character.
        if (IsSurrogate(code, kHighSurrogates) && i + 1 < units.size() && IsSurrogate(units[i + 1], kLowSurrogates))
            code = kFirstSupplementary + ((code - kHighSurrogates) << 10) + (units[++i] - kLowSurrogates);
        AppendUTF8(bytes, IsCharacter(code) ? code : kReplacementCharacter);
    }
    return Plain(bytes);
}

std::string XoString::GetUTF8String() const
{
    std::string text;
    for (std::string_view rest = fBytes; !rest.empty();)
        AppendUTF8(text, TakeCharacter(rest));
    return text;
}

WideString XoString::GetWideString() const
{
    WideString units;
    for (std::string_view rest = fBytes; !rest.empty();) {
        const char32_t code = TakeCharacter(rest);
        if (code < kFirstSupplementary) {
            units += static_cast<char16_t>(code);
        } else {
            units += static_cast<char16_t>(kHighSurrogates + ((code - kFirstSupplementary) >> 10));
            units += static_cast<char16_t>(kLowSurrogates + (code & 0x3FF));
        }
    }
    return units;
}

int32_t XoString::WCharLength() const
{
    // Converts the whole text at each call; a character from 0x10000 up counts as two.
    return static_cast<int32_t>(GetWideString().size());
}

int XoString::Compare(bool caseSensitive, const XoString& other) const
{
    return caseSensitive ? fBytes.compare(other.fBytes) : LowerCase(fBytes).compare(LowerCase(other.fBytes));
}

XoString& XoString::Append(const XoString& text)
{
    fBytes += text.fBytes;
    return SetTranslatable(false);
}

XoString& XoString::AppendNumber(int64_t number)
{
    return Append(Plain(std::to_string(number)));
}

XoString& XoString::StripWhiteSpace()
{
    constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";
    // For text that is all white space the search gives npos, and npos + 1 is 0, so everything is
    // erased and the next line has nothing left to do.
    fBytes.erase(fBytes.find_last_not_of(kWhiteSpace) + 1);
    fBytes.erase(0, fBytes.find_first_not_of(kWhiteSpace));
    return *this;
}

XoString& XoString::SetTranslatable(bool translatable)
{
    fTranslatable = translatable;
    return *this;
}

XoString& XoString::Translate()
{
    if (const char* text = fTranslatable ? FindTranslation(fBytes) : nullptr)
        fBytes = text;
    return SetTranslatable(false);
}

void XoString::ReadWrite(IXoStream* stream)
{
    stream->XferString(fBytes);
    // The flag is not part of the stream, so text that was read is never taken for a key.
    if (stream->IsReading())
        fTranslatable = false;
}

void ReplaceStringParameters(XoString* text, std::initializer_list<XoString> values)
{
    const std::string& form = text->GetPlatformString();
    std::string result;
    for (size_t i = 0; i < form.size(); ++i) {
        // The character after ^ becomes an index from 0. For ^0, for a ^ at the end, where the
        // string gives its closing null, and for a number beyond the values, the index is too
        // large and the ^ is copied as it stands.
        const size_t index = form[i] == '^' ? static_cast<size_t>(form[i + 1] - '1') : values.size();
        if (index < values.size()) {
            result += values.begin()[index].GetPlatformString();
            ++i;
        } else {
            result += form[i];
        }
    }
    *text = XoString::Plain(result);
}

XoString Translated(XoString key, std::initializer_list<XoString> values)
{
    // Translates first, because the markers to fill are those of the translated text, which may
    // order them differently from the key.
    ReplaceStringParameters(&key.Translate(), values);
    return key;
}
