// sdk/ui is all that a plug-in shows to the user: alerts and progress bars, and the cancel that comes back.
#pragma once

#include "sdk/values/XoString.h"

namespace CAlert {

enum Icon { kErrorIcon = 1, kWarningIcon = 2, kInformationIcon = 3, kQuestionIcon = 4 };

/// Shows a message with up to three buttons and answers the number of the one pressed, from 1. Translatable texts are
/// translated.
int ModalAlert(const XoString& message, const XoString& button1, const XoString& button2, const XoString& button3,
               int defaultButton, Icon icon);

void WarningAlert(const XoString& message);

/// Whether alerts reach the user at the present UI level. Where they do not, `ModalAlert` answers unseen, and what it
/// was to say must find another way to the user.
bool AlertsAreShown();

} // namespace CAlert
