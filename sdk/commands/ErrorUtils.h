#pragma once

#include "sdk/values/IDs.h"
#include "sdk/values/XoString.h"

#include <exception>

/// Failures travel as an error code, one for each thread, that stays set until somebody clears it.
namespace ErrorUtils {

/// Sets the code, or clears it with `kSuccess`. A translatable message is translated.
void XoSetGlobalErrorCode(ErrorCode code, const XoString& message = {});
ErrorCode XoGetGlobalErrorCode();
/// The message that was set with the code; empty when there was none.
XoString XoGetGlobalErrorString();

inline bool HasError()
{
    return XoGetGlobalErrorCode() != kSuccess;
}

/// Sets a code unless an error is already set, whose message then survives. Answers the error now set.
ErrorCode SetFirstError(ErrorCode code, const XoString& message = {});

} // namespace ErrorUtils

/// Clears the error for its scope and puts the earlier one back at its end.
class GlobalErrorStatePreserver {
public:
    GlobalErrorStatePreserver();
    GlobalErrorStatePreserver(const GlobalErrorStatePreserver&) = delete;
    GlobalErrorStatePreserver& operator=(const GlobalErrorStatePreserver&) = delete;
    ~GlobalErrorStatePreserver();

private:
    ErrorCode fCode;
    XoString fMessage;
};

/// Carries an error code out of a command, where it becomes the global error.
struct ErrorCodeException : std::exception {
    explicit ErrorCodeException(ErrorCode error) : code(error) {}
    const char* what() const noexcept override { return "A command failed."; }

    ErrorCode code;
};
