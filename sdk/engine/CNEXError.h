#pragma once

#include "sdk/engine/NEXCoreProcs.h"

#include <exception>
#include <type_traits>
#include <utility>

/// Holds the binder's client classes, in their form for several threads.
inline namespace NEX_NT_MT {

/// One reference to an engine error: the answer of a client object, and the exception that a failed engine call raises.
class CNEXError : public std::exception {
public:
    /// No error.
    CNEXError() = default;
    /// Takes over the caller's reference.
    explicit CNEXError(NEXErrorHandle handle) : fHandle(handle) {}
    explicit CNEXError(NEXCoreError code);
    explicit CNEXError(const char* message, const char* component = "", uint32_t id = 0, uint64_t info1 = 0,
                       uint64_t info2 = 0);
    CNEXError(const CNEXError& other);
    CNEXError& operator=(CNEXError other) noexcept;
    ~CNEXError() override;

    /// The engine's message.
    const char* what() const noexcept override;

    /// Whether there is an error.
    explicit operator bool() const { return fHandle != nullptr; }
    bool Is(NEXCoreError code) const { return fHandle && fHandle == CNEXError(code).fHandle; }
    NEXErrorHandle Get() const { return fHandle; }
    /// Hands the reference to the caller.
    NEXErrorHandle Detach() { return std::exchange(fHandle, nullptr); }

private:
    NEXErrorHandle fHandle = nullptr;
};

} // namespace NEX_NT_MT

/// The host's handler of engine errors: it throws a copy.
[[noreturn]] void NEXHandleErrorPublic(const CNEXError& error);

/// Raises the error that an engine procedure answered, taking over its reference; nothing for null.
inline void NEXHandleError(NEXErrorHandle handle)
{
    if (handle)
        NEXHandleErrorPublic(CNEXError(handle));
}

/// Raises a new engine error.
[[noreturn]] inline void NEXRaiseError(const char* message)
{
    NEXHandleErrorPublic(CNEXError(message));
}

/// The exception that is being handled, as an error handle with one reference.
NEXErrorHandle NEXErrorFromCurrentException() noexcept;

/// Runs the body of a procedure or a callback. What it throws, or the `CNEXError` that it answers, becomes the handle.
template <class Body>
NEXErrorHandle NEXGuard(Body body) noexcept
{
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            return nullptr;
        } else {
            return body().Detach();
        }
    } catch (...) {
        return NEXErrorFromCurrentException();
    }
}

/// Runs the body of a procedure or a callback that has no way to report an error: an exception gives `fallback`.
template <class Result, class Body>
Result NEXGuardOr(Result fallback, Body body) noexcept
{
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}
