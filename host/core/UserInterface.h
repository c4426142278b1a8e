#pragma once

#include "sdk/ui/CAlert.h"

#include <vector>

/// An alert with its texts translated.
struct Alert {
    std::string message;
    std::vector<std::string> buttons;
    /// Counts from 1.
    int defaultButton = 1;
    CAlert::Icon icon = CAlert::kWarningIcon;
};

/// The user, as the host sees one. This one shows nothing and takes each default button; the newest instance is the
/// one that is asked.
class UserInterface {
public:
    UserInterface();
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;
    virtual ~UserInterface();

    /// The number of the button that is pressed.
    virtual int Answer(const Alert& alert) { return alert.defaultButton; }
    /// Whether the user sees the alerts that `Answer` is asked.
    virtual bool ShowsAlerts() const { return false; }
    virtual void ShowProgress(const std::string& /*text*/, double /*fraction*/) {}
    virtual void HideProgress() {}

    /// Sets or clears the cancel signal. Safe in a signal handler.
    static void SetCancelled(bool cancelled);

private:
    UserInterface* fOuter;
};
