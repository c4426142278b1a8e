#pragma once

#include "host/core/UserInterface.h"

#include <chrono>

/// The user at the command line: alerts and progress go to standard error, and options answer the questions.
class Terminal final : public UserInterface {
public:
    struct Options {
        enum Answer { kDefault, kOK, kCancel };

        bool quiet = false;
        Answer answer = kDefault;
    };

    /// Turns Ctrl-C and the other requests to stop into the host's cancel signal.
    Terminal();

    int Answer(const Alert& alert) override;
    bool ShowsAlerts() const override { return !options.quiet; }
    void ShowProgress(const std::string& text, double fraction) override;
    void HideProgress() override;

    Options options;

private:
    bool fCanShowProgress;
    bool fShowingProgress = false;
    std::chrono::steady_clock::time_point fLastShown = std::chrono::steady_clock::now();
};
