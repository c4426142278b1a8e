/*
 * Answers the host's alerts from the options instead of asking, and draws progress in place on
 * standard error. Whatever else writes there must call HideProgress first, as Answer does, or its
 * text runs on from the bar.
 */
#include "app/Terminal.h"

#include <csignal>
#include <fmt/core.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* kClearLine = "\r\x1b[K";

} // namespace

Terminal::Terminal() : fCanShowProgress(isatty(STDERR_FILENO) != 0)
{
    // Without SA_RESTART, so that a wait for input ends too.
    struct sigaction cancel {};
    cancel.sa_handler = [](int) { SetCancelled(true); };
    for (const int request : {SIGINT, SIGTERM, SIGHUP})
        sigaction(request, &cancel, nullptr);
    // These show as failed writes, which leave time to clean up.
    for (const int failedWrite : {SIGPIPE, SIGXFSZ})
        signal(failedWrite, SIG_IGN);
}

int Terminal::Answer(const Alert& alert)
{
    // Buttons count from 1: of three, 'ok' presses 1 and 'cancel' presses 3.
    const int last = static_cast<int>(alert.buttons.size());
    const int button = options.answer == Options::kOK       ? 1
                       : options.answer == Options::kCancel ? last
                                                            : alert.defaultButton;
    if (!options.quiet) {
        HideProgress();
        const std::string pressed = last > 1 ? " [" + alert.buttons.at(button - 1) + "]" : "";
        fputs(fmt::format("pagewell: {}{}\n", alert.message, pressed).c_str(), stderr);
    }
    return button;
}

void Terminal::ShowProgress(const std::string& text, double fraction)
{
    constexpr int kWidth = 24;
    constexpr std::chrono::milliseconds kInterval(200);
    const auto now = std::chrono::steady_clock::now();
    // Allows at most five updates a second. As the clock starts with the terminal, nothing shows
    // in its first 200 ms.
    if (!fCanShowProgress || options.quiet || now - fLastShown < kInterval)
        return;
    fLastShown = now;
    fShowingProgress = true;
    // A fraction of 0.5 gives 12 marks of 24; it must not be negative, as the cast is to an
    // unsigned type.
    const std::string bar(static_cast<size_t>(fraction * kWidth), '#');
    fputs(fmt::format("{}[{:<{}}] {:.50}", kClearLine, bar, kWidth, text).c_str(), stderr);
}

void Terminal::HideProgress()
{
    if (std::exchange(fShowingProgress, false))
        fputs(kClearLine, stderr);
}
