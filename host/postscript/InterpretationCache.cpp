#include "host/postscript/InterpretationCache.h"

#include "host/postscript/ParserStatistics.h"

#include <algorithm>
#include <cstring>

namespace {

/// Beyond this many bytes the entries that have gone unused for longest are dropped.
constexpr size_t kBudget = size_t{1} << 30;

/// Whether the PostScript alone decides the status, and not the time, memory or files that the interpreter had.
bool IsLasting(VRNStatus status)
{
    constexpr VRNStatus kCircumstantial[] = {kVRNConfigurationError, kVRNInterrupt, kVRNIOError,
                                             kVRNLimitCheck,         kVRNTimeOut,   kVRNVMError};
    return status == kVRNSuccess ||
           (status > kVRNSuccess && status <= kVRNVMError &&
            std::find(std::begin(kCircumstantial), std::end(kCircumstantial), status) == std::end(kCircumstantial));
}

/// Whether a later run may draw the result in place of running the job: only what the PostScript alone decided, and
/// what it made without the clock.
bool IsKept(const Interpretation& result)
{
    return result.lasting && IsLasting(result.status);
}

/// A kept result: its status, the length of the interpreter's report and the report, then the PDF.
std::string Encoded(const Interpretation& result)
{
    const auto reportLength = static_cast<uint32_t>(result.errorReport.size());
    return std::string(reinterpret_cast<const char*>(&result.status), sizeof result.status) +
           std::string(reinterpret_cast<const char*>(&reportLength), sizeof reportLength) + result.errorReport +
           result.pdf;
}

std::optional<Interpretation> Decoded(const std::string& kept)
{
    Interpretation result;
    uint32_t reportLength = 0;
    constexpr size_t kHeader = sizeof result.status + sizeof reportLength;
    if (kept.size() < kHeader)
        return std::nullopt;
    std::memcpy(&result.status, kept.data(), sizeof result.status);
    std::memcpy(&reportLength, kept.data() + sizeof result.status, sizeof reportLength);
    if (reportLength > kept.size() - kHeader)
        return std::nullopt;
    result.errorReport = kept.substr(kHeader, reportLength);
    result.pdf = kept.substr(kHeader + reportLength);
    return IsLasting(result.status) ? std::optional(std::move(result)) : std::nullopt;
}

} // namespace

struct InterpretationCache::Entry {
    explicit Entry(const InterpreterJob& original) : postScript(original.postScript), job(original)
    {
        job.postScript = postScript;
    }

    const std::string postScript;
    InterpreterJob job;
    std::atomic<size_t> size = postScript.size();
    /// Held while the job runs.
    std::mutex mutex;
    std::optional<Interpretation> result;
};

InterpretationCache& InterpretationCache::Instance()
{
    static InterpretationCache cache;
    return cache;
}

Interpretation InterpretationCache::Interpret(const InterpreterJob& job, const std::function<VRNStatus()>& poll)
{
    const std::shared_ptr<Entry> entry = FindOrAdd(job);
    const std::lock_guard lock(entry->mutex);
    if (!entry->result) {
        ResultCache* disk = ResultCache::Shared();
        // A cache that does not know where the interpreter looks holds no result of it either, most likely: the
        // job's interpreter starts up while the question is answered, rather than after it.
        std::unique_ptr<Interpreter> interpreter =
            disk && KeyOfAsksTheInterpreter() ? WaitingInterpreters::Instance().Take() : nullptr;
        const std::optional<ResultKey::Digest> key = disk ? std::optional(KeyOf(job)) : std::nullopt;
        if (key)
            entry->result = Kept(*disk, *key);
        if (!entry->result) {
            ++GetParserStatistics().interpreterRuns;
            if (!interpreter)
                interpreter = WaitingInterpreters::Instance().Take();
            VRNStatus stop = kVRNSuccess;
            Interpretation result = std::move(*interpreter).Run(job, [&] { return stop = poll(); });
            if (stop != kVRNSuccess)
                return result;
            if (key && IsKept(result))
                disk->Store(*key, Encoded(result));
            entry->result = std::move(result);
        }
        entry->size += entry->result->pdf.size();
    }
    return *entry->result;
}

std::optional<Interpretation> InterpretationCache::Kept(const ResultCache& disk, const ResultKey::Digest& key)
{
    const std::optional<std::string> kept = disk.Find(key);
    std::optional<Interpretation> result = kept ? Decoded(*kept) : std::nullopt;
    if (kept && !result)
        disk.Drop(key);
    return result;
}

std::shared_ptr<InterpretationCache::Entry> InterpretationCache::FindOrAdd(const InterpreterJob& job)
{
    const std::lock_guard lock(fMutex);
    const auto found = std::find_if(fEntries.begin(), fEntries.end(), [&](auto& entry) { return entry->job == job; });
    if (found == fEntries.end())
        fEntries.push_front(std::make_shared<Entry>(job));
    else
        fEntries.splice(fEntries.begin(), fEntries, found);

    size_t total = 0;
    const auto isBeyondBudget = [&](auto& entry) { return (total += entry->size) > kBudget; };
    fEntries.erase(std::find_if(std::next(fEntries.begin()), fEntries.end(), isBeyondBudget), fEntries.end());
    return fEntries.front();
}
