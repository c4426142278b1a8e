/*
 * Gives the engine's readers file access through host streams, and memory that comes from
 * `operator new[]`. Checking and opening both go through `TryEachForm`, which tries the path as
 * given before its forms in the other encoding. While `OpiCurrentStream` is set, opening hands out
 * that stream and closing does nothing, so the value must be the same at both ends of an open and
 * close pair.
 */
#include "opiengine/glue/OpiHostFiles.h"

#include "enginebinding/Glyphane.h"
#include "sdk/fonts/IFontManager.h"
#include "sdk/session/ISession.h"
#include "sdk/session/PWThreading.h"
#include "sdk/streams/StreamUtil.h"

namespace {

/// In bytes, with the closing NUL.
constexpr size_t kAlternatePathSize = 255;

PWThreading::ThreadLocal<IXoStream*> gCurrentStream;

IXoStream* HostStream(OpiStream stream)
{
    return static_cast<IXoStream*>(stream);
}

/// What `attempt` answers for the path, or else for the first of its alternate forms with which it succeeds.
template <class Attempt>
auto TryEachForm(const std::string& path, Attempt attempt)
{
    auto result = attempt(PWFile(path));
    for (const OpiAlternateForm form : {OpiAlternateForm::kMacToWindows, OpiAlternateForm::kWindowsToMac}) {
        // A path of 255 bytes leaves no room for the NUL, so 254 bytes is the longest for which
        // other forms are tried.
        if (result || path.size() >= kAlternatePathSize)
            break;
        if (const std::optional<std::string> alternate = MakeOpiAlternatePath(path, form))
            result = attempt(PWFile(*alternate));
    }
    return result;
}

} // namespace

IXoStream*& OpiCurrentStream()
{
    return gCurrentStream.Get();
}

std::optional<std::string> MakeOpiAlternatePath(const std::string& path, OpiAlternateForm form)
{
    const auto fonts = QuerySession<IFontManager>();
    const std::unique_ptr<IXoFont> font = fonts ? fonts->FindFont(fonts->GetDefaultFontName()) : nullptr;
    CGYEncoding source = CGYEncoding::NewFromPreDefEncoding(kGYMacRomanEncoding);
    CGYEncoding target = CGYEncoding::NewFromPreDefEncoding(kGYWindowsRomanEncoding);
    // The encodings start out as Mac to Windows, and the other direction only swaps them.
    if (form == OpiAlternateForm::kWindowsToMac)
        std::swap(source, target);
    const auto translator = CGYTranslator::NewTranslator(CGYFontDict(font ? font->GetEngineFont() : nullptr), target);
    if (!translator || !source)
        return std::nullopt;

    const std::string name = PWFile(path).GetFileName().GetPlatformString();
    const std::optional<std::string> translated = translator.TranslateEncoding(source, name);
    if (!translated)
        return std::nullopt;
    // The folders keep their bytes: for `a/bc.eps`, 8 bytes with a name of 6, the first 2 are kept
    // and the translated name follows.
    const std::string alternate = path.substr(0, path.size() - name.size()) + *translated;
    return alternate.size() < kAlternatePathSize ? std::optional(alternate) : std::nullopt;
}

bool OpiHostFileExists(const char* path)
{
    return TryEachForm(path, FileUtils::DoesFileExist);
}

OpiCode OpiHostOpenStream(OpiStream* stream, const char* path)
{
    if (!stream)
        return kOpiOpenFileError;
    if (OpiCurrentStream()) {
        *stream = OpiCurrentStream();
        return kOpiNoError;
    }
    const InterfacePtr<IXoStream> opened = TryEachForm(path, StreamUtil::CreateFileStreamRead);
    if (!opened)
        return kOpiOpenFileError;
    // The engine holds a bare pointer, so this extra reference keeps the stream alive once
    // `opened` is gone. `OpiHostCloseStream` takes it over and releases it.
    opened->AddRef();
    *stream = opened.get();
    return kOpiNoError;
}

void OpiHostCloseStream(OpiStream stream)
{
    if (stream && !OpiCurrentStream())
        InterfacePtr<IXoStream>::Adopt(HostStream(stream))->Close();
}

uint32_t OpiHostGetStreamSize(OpiStream stream)
{
    // Sizes are capped, not wrapped: a longer stream reports `UINT32_MAX`.
    return stream ? uint32_t(std::min<int64_t>(HostStream(stream)->Length(), UINT32_MAX)) : 0;
}

uint32_t OpiHostTellStream(OpiStream stream)
{
    return stream ? uint32_t(HostStream(stream)->Tell()) : 0;
}

void OpiHostSeekStream(OpiStream stream, uint32_t offset)
{
    if (stream)
        HostStream(stream)->Seek(offset);
}

OpiCode OpiHostReadStream(OpiStream stream, void* buffer, uint32_t count, uint32_t* got)
{
    const int64_t read = stream ? HostStream(stream)->XferByte(buffer, count) : 0;
    // A short read is no failure, and a null stream simply delivers 0 bytes.
    const bool hasFailed = read < 0 || (stream && HostStream(stream)->HasFailed());
    if (got)
        *got = hasFailed ? 0 : uint32_t(read);
    return hasFailed ? kOpiReadError : kOpiNoError;
}

void* OpiHostAlloc(size_t size)
{
    // Exhausted memory gives null instead of an exception. The array form must match the
    // `delete[]` in `OpiHostFree`.
    return operator new[](size, std::nothrow);
}

void OpiHostFree(void* block)
{
    operator delete[](block);
}
