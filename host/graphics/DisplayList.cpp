/*
 * Replays a list's recorded steps into a port in order, stopping early if the caller asks.
 */
#include "host/graphics/DisplayList.h"

#include "host/graphics/DisplayListSteps.h"

namespace {

constexpr size_t kStepsBetweenPolls = 256;

} // namespace

DisplayList::DisplayList() : fSteps(std::make_unique<Steps>()) {}

DisplayList::~DisplayList() = default;

bool DisplayList::IsEmpty() const
{
    return fSteps->all.empty();
}

bool DisplayList::Play(Port& port, const CancelPoll& cancel) const
{
    const SavedPortState saved(port);
    size_t done = 0;
    for (const auto& step : fSteps->all) {
        // The poll comes before steps 0, 256, 512 and so on, and is given the fraction done; an
        // empty list never polls.
        if (cancel && done % kStepsBetweenPolls == 0 && cancel(float(done) / float(fSteps->all.size())))
            return false;
        std::visit([&](const auto& kind) { Steps::Play(kind, port); }, step);
        ++done;
    }
    return true;
}
