#include "host/svg/SVGConversion.h"

#include "host/core/ChildProcess.h"
#include "host/core/ResultCache.h"
#include "host/graphics/GraphicsError.h"
#include "host/graphics/InstalledFonts.h"
#include "host/graphics/PDFWalker.h"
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

/// A conversion, and whether a later run may use it in place of converting again.
struct Converted {
    SVGConversion conversion;
    bool lasting = true;
};

/// The running converter, which takes one document after another.
class Converter {
public:
    Converter()
    {
        fProcess = ChildProcess::Start(
            {.arguments = {ConverterProgram()}, .environment = ConverterEnvironment(), .keepErrors = true});
        if (!fProcess || !fProcess->SetLimits({.memoryBytes = kMemoryLimit}))
            throw GraphicsError("The SVG converter cannot be started.");
    }

    std::optional<Converted> Convert(std::string_view svg)
    {
        fDeadline = Clock::now() + TimeAllowedFor(svg);
        if (!fProcess->Write(LengthPrefix(svg), fDeadline) || !fProcess->Write(svg, fDeadline))
            return std::nullopt;
        const auto summary = nlohmann::json::parse(ReadMessage().value_or(""), nullptr, /*allow_exceptions=*/false);
        std::optional<std::string> pdf = summary.is_object() ? ReadMessage() : std::nullopt;
        // The converter writes its errors before it answers, so they have all come by now.
        const std::string errors = fProcess->TakeErrors();
        if (!pdf || ReportsFailure(errors) || (!pdf->empty() && !IsWholePDF(*pdf)))
            return std::nullopt;
        Converted converted{.conversion = summary.get<SVGConversion>(), .lasting = errors.empty()};
        converted.conversion.pdf = std::move(*pdf);
        return converted;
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

/// The conversion fails when the converter reports a failure on its error stream, as that a font configuration cannot
/// be read, or answers with a PDF that does not read in full; it is not lasting when the converter only warned.
std::optional<Converted> RunConverter(std::string_view svg)
{
    // A child ends with the thread that started it, so each thread has its own. Only one that succeeded is used again.
    thread_local std::unique_ptr<Converter> idle;
    std::unique_ptr<Converter> converter = idle ? std::move(idle) : std::make_unique<Converter>();
    std::optional<Converted> converted = converter->Convert(svg);
    if (converted)
        idle = std::move(converter);
    return converted;
}

} // namespace

std::optional<SVGConversion> ConvertSVG(std::string_view svg)
{
    ResultCache* disk = ResultCache::Shared();
    const std::optional<ResultKey::Digest> key = disk ? std::optional(KeyOf(svg)) : std::nullopt;
    if (key) {
        if (const std::optional<std::string> kept = disk->Find(*key)) {
            if (std::optional<SVGConversion> conversion = Decoded(*kept))
                return conversion;
            disk->Drop(*key);
        }
    }
    // A document that is no SVG, or took too long, is not kept: that says as much of the machine as of the document.
    std::optional<Converted> converted = RunConverter(svg);
    if (!converted)
        return std::nullopt;
    if (key && converted->lasting)
        disk->Store(*key, Encoded(converted->conversion));
    return std::move(converted->conversion);
}
