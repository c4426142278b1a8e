/*
 * Maps predefined encoding numbers to charset names and converts text between two such charsets
 * with iconv, opening and closing a converter for each call.
 */
#include "host/graphics/binder/FontEncoding.h"

#include "sdk/support/ScopeExit.h"

#include <iconv.h>

Ref<FontEncoding> FontEncoding::Predefined(GYPreDefEncoding encoding)
{
    switch (encoding) {
    case kGYUnicodeEncoding:
        // The name states the byte order, because with plain "UTF-16" iconv may put a byte order
        // mark first.
        return MakeRef<FontEncoding>(std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE");
    case kGYMacRomanEncoding:
        return MakeRef<FontEncoding>("MACINTOSH");
    case kGYWindowsRomanEncoding:
        return MakeRef<FontEncoding>("WINDOWS-1252");
    }
    return nullptr;
}

std::optional<std::string> FontEncoding::Translate(std::string_view bytes, const FontEncoding& target) const
{
    const iconv_t converter = iconv_open(target.fCharset.c_str(), fCharset.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    const ScopeExit close([&] { iconv_close(converter); });

    constexpr size_t kMostBytesForOne = 4;
    std::string result(bytes.size() * kMostBytesForOne, '\0');
    char* in = const_cast<char*>(bytes.data());
    char* out = result.data();
    size_t inLeft = bytes.size();
    size_t outLeft = result.size();
    // Only 0 passes: -1 is a failure, and a positive result counts characters that were converted
    // irreversibly.
    if (iconv(converter, &in, &inLeft, &out, &outLeft) != 0)
        return std::nullopt;
    // "Hello" from WINDOWS-1252 to UTF-16LE gets 20 bytes of room, leaves 10 unused and is cut to
    // 10.
    result.resize(result.size() - outLeft);
    return result;
}
