/*
 * Connects alerts, progress bars and the cancel signal to the newest UserInterface. Interfaces and
 * bars each form a chain through their outer pointers, with the newest at the head. Without an
 * interface, alerts answer with their default button and progress goes nowhere.
 */
#include "host/core/UserInterface.h"

#include "host/core/BossTable.h"
#include "sdk/objects/CXoUnknown.h"
#include "sdk/ui/ProgressBar.h"

#include <algorithm>
#include <atomic>

namespace {

UserInterface* gUser = nullptr;
std::atomic<bool> gCancelled = false;
// Each thread has its own chain of bars, so progress on one thread does not move a bar of another.
thread_local RangeProgressBar* tCurrentBar = nullptr;

class ApplicationProgress final : public CXoUnknown<IApplicationProgress> {
public:
    using CXoUnknown::CXoUnknown;

    bool IsShowing() const override { return tCurrentBar != nullptr; }
    void SetPercent(int32_t percent) override
    {
        if (tCurrentBar)
            tCurrentBar->SetFraction(percent / 100.0);
    }
};

HOST_IMPLEMENTATION(ApplicationProgress);

} // namespace

UserInterface::UserInterface() : fOuter(std::exchange(gUser, this)) {}

UserInterface::~UserInterface()
{
    // Expects interfaces to go in the reverse order of their making.
    gUser = fOuter;
}

void UserInterface::SetCancelled(bool cancelled)
{
    gCancelled = cancelled;
}

bool CancelSignal::IsCancelled() const
{
    return gCancelled;
}

int CAlert::ModalAlert(const XoString& message, const XoString& button1, const XoString& button2,
                       const XoString& button3, int defaultButton, Icon icon)
{
    Alert alert{Translated(message).GetPlatformString(), {}, defaultButton, icon};
    // Empty buttons are left out, so later ones move up: with only the first and third given, the
    // third is number 2 in the list.
    for (const XoString* button : {&button1, &button2, &button3})
        if (!button->IsEmpty())
            alert.buttons.push_back(Translated(*button).GetPlatformString());
    return gUser ? gUser->Answer(alert) : defaultButton;
}

void CAlert::WarningAlert(const XoString& message)
{
    ModalAlert(message, "OK", kNullString, kNullString, 1, kWarningIcon);
}

bool CAlert::AlertsAreShown()
{
    return gUser && gUser->ShowsAlerts();
}

RangeProgressBar::RangeProgressBar(const XoString& title, int32_t first, int32_t last, bool visible)
    : fTitle(Translated(title)), fFirst(first), fLast(last), fVisible(visible), fOuter(std::exchange(tCurrentBar, this))
{
    Show();
}

RangeProgressBar::~RangeProgressBar()
{
    // Bars that others own, such as the engine's, do not always go in the order of their making.
    RangeProgressBar** link = &tCurrentBar;
    // Walks the links, not the bars, so that the head and an inner link are mended alike. With C
    // inside B inside A, removing B makes C point to A.
    while (*link && *link != this)
        link = &(*link)->fOuter;
    if (*link)
        *link = fOuter;
    if (fVisible && gUser)
        gUser->HideProgress();
}

RangeProgressBar* RangeProgressBar::Current()
{
    return tCurrentBar;
}

void RangeProgressBar::SetPosition(int32_t position)
{
    // For a range of 10 to 30, position 15 gives 0.25. The subtraction is done in double, so wide
    // ranges cannot overflow.
    SetFraction((double(position) - fFirst) / (double(fLast) - fFirst));
}

void RangeProgressBar::SetFraction(double fraction)
{
    // The comparison is false for a NaN, which an empty range gives at its own position, so that
    // becomes 0. Values over 1 are cut to 1.
    fFraction = fraction > 0 ? std::min(fraction, 1.0) : 0;
    Show();
}

void RangeProgressBar::SetTaskText(const XoString& text)
{
    fTask = Translated(text);
    Show();
}

void RangeProgressBar::Show() const
{
    if (fVisible && gUser)
        gUser->ShowProgress((fTask.IsEmpty() ? fTitle : fTask).GetPlatformString(), fFraction);
}

void TaskProgressBar::DoTask(const XoString& text)
{
    // The position counts the tasks begun before this one, so the bar moves on when the next task
    // begins.
    SetPosition(fBegun++);
    SetTaskText(text);
}
