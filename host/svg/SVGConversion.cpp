#include "host/svg/SVGConversion.h"

#include "host/core/ChildProcess.h"
#include "host/core/ResultCache.h"
#include "host/graphics/GraphicsError.h"
#include "host/graphics/InstalledFonts.h"
#include "host/svg/ConverterMessages.h"
#include "sdk/engine/CNEXError.h"
#include "sdk/ui/ProgressBar.h"
#include "sdk/values/PWFile.h"

#include <cstring>

namespace {

using namespace std::chrono_literals;
using Clock = ChildProcess::Clock;

constexpr uint64_t kMemoryLimit = uint64_t{2} << 30;
constexpr MessageLength kLongestAnswer = 256 << 20;

Clock::duration TimeAllowedFor(std::string_view svg)
{
    constexpr size_t kBytesPerExtraSecond = 512 << 10;
    return 15s + 1s * (svg.size() / kBytesPerExtraSecond);
}

std::string ConverterProgram()
{
    PWFile program = FileUtils::GetAppFolder();
    FileUtils::AppendPath(&program, "pagewell-svg");
    return program.GetPath();
}

std::vector<std::string> ConverterEnvironment()
{
    auto environment = ChildProcess::InheritFontSettings();
    // Each thread's stack and heap count against the memory limit, however many cores there are.
    environment.insert(environment.end(), {"RAYON_NUM_THREADS=4", "MALLOC_ARENA_MAX=2"});
    return environment;
}

/// The program, the libraries that it loads, the fonts that it finds and all that it is told.
ResultKey::Digest KeyOf(std::string_view svg)
{
    static const ResultKey::Digest converter = [] {
        ResultKey key("svg converter");
        key.AddProgram(ConverterProgram());
        AddInstalledFonts(key);
        for (const std::string& setting : ConverterEnvironment())
            key.Add(setting);
        return key.Finish();
    }();
    return ResultKey("svg conversion 1").Add(converter).Add(svg).Finish();
}

/// A kept conversion: the summary as a message, then the PDF.
std::string Encoded(const SVGConversion& conversion)
{
    const std::string summary = nlohmann::json(conversion).dump();
    return LengthPrefix(summary) + summary + conversion.pdf;
}

std::optional<SVGConversion> Decoded(std::string_view kept)
{
    MessageLength length = 0;
    if (kept.size() < sizeof length)
        return std::nullopt;
    std::memcpy(&length, kept.data(), sizeof length);
    kept.remove_prefix(sizeof length);
    if (length > kept.size())
        return std::nullopt;
    const auto summary = nlohmann::json::parse(kept.substr(0, length), nullptr, /*allow_exceptions=*/false);
    if (!summary.is_object())
        return std::nullopt;
    try {
        auto conversion = summary.get<SVGConversion>();
        conversion.pdf = kept.substr(length);
        return conversion;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

/// The running converter, which takes one document after another.
class Converter {
public:
    Converter()
    {
        fProcess = ChildProcess::Start({.arguments = {ConverterProgram()}, .environment = ConverterEnvironment()});
        if (!fProcess || !fProcess->SetLimits({.memoryBytes = kMemoryLimit}))
            throw GraphicsError("The SVG converter cannot be started.");
    }

    std::optional<SVGConversion> Convert(std::string_view svg)
    {
        fDeadline = Clock::now() + TimeAllowedFor(svg);
        if (!fProcess->Write(LengthPrefix(svg), fDeadline) || !fProcess->Write(svg, fDeadline))
            return std::nullopt;
        const auto summary = nlohmann::json::parse(ReadMessage().value_or(""), nullptr, /*allow_exceptions=*/false);
        std::optional<std::string> pdf = summary.is_object() ? ReadMessage() : std::nullopt;
        if (!pdf)
            return std::nullopt;
        auto conversion = summary.get<SVGConversion>();
        conversion.pdf = std::move(*pdf);
        return conversion;
    }

private:
    /// Whether that many bytes have come in time.
    bool Await(size_t count)
    {
        while (fReceived.size() < count) {
            if (CancelSignal::Create().IsCancelled())
                throw CNEXError(kNEXCancelled);
            if (Clock::now() > fDeadline ||
                fProcess->Read(fReceived, Clock::now() + 50ms) == ChildProcess::ReadResult::kEnd)
                return false;
        }
        return true;
    }

    std::optional<std::string> ReadMessage()
    {
        MessageLength length = 0;
        if (!Await(sizeof length))
            return std::nullopt;
        std::memcpy(&length, fReceived.data(), sizeof length);
        if (length > kLongestAnswer || !Await(sizeof length + length))
            return std::nullopt;
        std::string message = fReceived.substr(sizeof length, length);
        fReceived = fReceived.substr(sizeof length + length);
        return message;
    }

    std::unique_ptr<ChildProcess> fProcess;
    ChildProcess::Deadline fDeadline;
    std::string fReceived;
};

std::optional<SVGConversion> RunConverter(std::string_view svg)
{
    // A child ends with the thread that started it, so each thread has its own. Only one that succeeded is used again.
    thread_local std::unique_ptr<Converter> idle;
    std::unique_ptr<Converter> converter = idle ? std::move(idle) : std::make_unique<Converter>();
    std::optional<SVGConversion> conversion = converter->Convert(svg);
    if (conversion)
        idle = std::move(converter);
    return conversion;
}

} // namespace

std::optional<SVGConversion> ConvertSVG(std::string_view svg)
{
    ResultCache* disk = ResultCache::Shared();
    if (!disk)
        return RunConverter(svg);
    const ResultKey::Digest key = KeyOf(svg);
    if (const std::optional<std::string> kept = disk->Find(key)) {
        if (std::optional<SVGConversion> conversion = Decoded(*kept))
            return conversion;
        disk->Drop(key);
    }
    // A document that is no SVG, or took too long, is not kept: that says as much of the machine as of the document.
    std::optional<SVGConversion> conversion = RunConverter(svg);
    if (conversion)
        disk->Store(key, Encoded(*conversion));
    return conversion;
}
