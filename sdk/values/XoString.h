#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class IXoStream;

/// UTF-16 text.
using WideString = std::u16string;

/// Text that may be a key of the string tables. It keeps the bytes that it was given, so names from files survive
/// unchanged; a byte that is not part of a UTF-8 sequence counts as that Latin-1 character.
class XoString {
public:
    XoString() = default;
    /// A translatable key. For text from outside use `Plain`.
    XoString(const char* key) : fBytes(key ? key : "") {}
    /// Text that is never translated.
    static XoString Plain(std::string_view bytes);
    static XoString FromWide(std::u16string_view units);

    const std::string& GetPlatformString() const { return fBytes; }
    /// The text as well-formed UTF-8.
    std::string GetUTF8String() const;
    WideString GetWideString() const;
    /// The length in UTF-16 units.
    int32_t WCharLength() const;
    bool IsEmpty() const { return fBytes.empty(); }
    bool Contains(const XoString& part) const { return fBytes.find(part.fBytes) != std::string::npos; }
    /// Negative, 0 or positive as this text sorts before, with or after `other`; only ASCII letters have a case.
    int Compare(bool caseSensitive, const XoString& other) const;

    void Clear() { fBytes.clear(); }
    XoString& Append(const XoString& text);
    XoString& AppendNumber(int64_t number);
    /// Removes white space at both ends.
    XoString& StripWhiteSpace();

    XoString& SetTranslatable(bool translatable);
    /// Replaces a key by its text, when the tables have it. The result is never translated again.
    XoString& Translate();

    void ReadWrite(IXoStream* stream);

    bool operator==(const XoString& other) const { return fBytes == other.fBytes; }
    auto operator<=>(const XoString& other) const { return fBytes <=> other.fBytes; }

private:
    std::string fBytes;
    bool fTranslatable = true;
};

extern const XoString kNullString;

/// Replaces ^1 to ^7 by the values, which are taken as they stand.
void ReplaceStringParameters(XoString* text, std::initializer_list<XoString> values);

/// The translation of `key` with ^1 to ^7 replaced.
XoString Translated(XoString key, std::initializer_list<XoString> values = {});

/// The string tables' text for `key`, or null.
const char* FindTranslation(std::string_view key);
