#include "host/postscript/InterpretationCache.h"

#include "host/postscript/ParserStatistics.h"

#include <algorithm>

namespace {

/// Beyond this many bytes the entries that have gone unused for longest are dropped.
constexpr size_t kBudget = size_t{1} << 30;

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
        ++GetParserStatistics().interpreterRuns;
        VRNStatus stop = kVRNSuccess;
        Interpretation result =
            std::move(*WaitingInterpreters::Instance().Take()).Run(job, [&] { return stop = poll(); });
        if (stop != kVRNSuccess)
            return result;
        entry->size += result.pdf.size();
        entry->result = std::move(result);
    }
    return *entry->result;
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
