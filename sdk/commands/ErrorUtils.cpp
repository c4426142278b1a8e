/*
 * Keeps one error code and its message per thread; setting a code replaces both, so a code without
 * a message drops the earlier text.
 */
#include "sdk/commands/ErrorUtils.h"

namespace {

thread_local ErrorCode tCode = kSuccess;
thread_local XoString tMessage;

} // namespace

void ErrorUtils::XoSetGlobalErrorCode(ErrorCode code, const XoString& message)
{
    tCode = code;
    tMessage = Translated(message);
}

ErrorCode ErrorUtils::XoGetGlobalErrorCode()
{
    return tCode;
}

XoString ErrorUtils::XoGetGlobalErrorString()
{
    return tMessage;
}

ErrorCode ErrorUtils::SetFirstError(ErrorCode code, const XoString& message)
{
    // With 5 set, passing 7 answers 5; passing `kSuccess` clears nothing.
    if (!HasError() && code != kSuccess)
        XoSetGlobalErrorCode(code, message);
    return tCode;
}

GlobalErrorStatePreserver::GlobalErrorStatePreserver() : fCode(tCode), fMessage(tMessage)
{
    // Wipes the message too, so both are copied first.
    ErrorUtils::XoSetGlobalErrorCode(kSuccess);
}

GlobalErrorStatePreserver::~GlobalErrorStatePreserver()
{
    ErrorUtils::XoSetGlobalErrorCode(fCode, fMessage);
}
