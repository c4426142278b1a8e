#pragma once

#include "host/core/RunningHost.h"
#include "host/core/UserInterface.h"
#include "sdk/commands/CmdUtils.h"
#include "tests/support/Files.h"

#include <gmock/gmock.h>

/// A user who notes every alert and presses the button that the test chose.
struct ScriptedUser : UserInterface {
    ~ScriptedUser() override { SetCancelled(false); }

    int Answer(const Alert& alert) override
    {
        alerts.push_back(alert.message);
        return button != 0 ? button : alert.defaultButton;
    }
    bool ShowsAlerts() const override { return true; }

    /// 0 is each alert's default button.
    int button = 0;
    std::vector<std::string> alerts;
};

/// A test that runs on the stand-in with the plug-in loaded.
class HostTest : public testing::Test {
protected:
    /// Clears the global error and answers its message.
    static std::string TakeErrorMessage()
    {
        std::string message = ErrorUtils::XoGetGlobalErrorString().GetPlatformString();
        ErrorUtils::XoSetGlobalErrorCode(kSuccess);
        return message;
    }

    ScratchFolder fFolder;
    ScriptedUser fUser;
    RunningHost fHost;
};

inline void PrintTo(const XoString& text, std::ostream* out)
{
    *out << testing::PrintToString(text.GetPlatformString());
}

inline void PrintTo(const XoRect& rect, std::ostream* out)
{
    *out << "[" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "]";
}
