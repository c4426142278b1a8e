/*
 * Keeps one counted reference to an engine error and carries failures both ways between handles
 * and C++ exceptions. Each engine call goes through a table that is looked up anew and may be
 * null.
 */
#include "sdk/engine/CNEXError.h"

#include "sdk/engine/GRUser.h"

#include <new>

namespace {

/// The error table for a handle; an empty handle needs none, and so never causes a call.
const NEXErrorProcs* TableFor(NEXErrorHandle handle)
{
    return handle ? GetSDKEngineTable<NEXErrorProcs>() : nullptr;
}

} // namespace

CNEXError::CNEXError(NEXCoreError code)
{
    // Without the table the handle stays null, which reads as no error.
    if (const auto* errors = GetSDKEngineTable<NEXErrorProcs>())
        fHandle = errors->GetCoreError(code);
}

CNEXError::CNEXError(const char* message, const char* component, uint32_t id, uint64_t info1, uint64_t info2)
{
    if (const auto* errors = GetSDKEngineTable<NEXErrorProcs>())
        fHandle = errors->NewError(message, component, id, info1, info2);
}

CNEXError::CNEXError(const CNEXError& other) : std::exception(other), fHandle(other.fHandle)
{
    if (const auto* errors = TableFor(fHandle))
        errors->AddRef(fHandle);
}

CNEXError& CNEXError::operator=(CNEXError other) noexcept
{
    // `other` is already a copy with its own reference; after the swap it releases the old handle,
    // so self-assignment works too.
    std::swap(fHandle, other.fHandle);
    return *this;
}

CNEXError::~CNEXError()
{
    if (const auto* errors = TableFor(fHandle))
        errors->Release(fHandle);
}

const char* CNEXError::what() const noexcept
{
    const auto* errors = TableFor(fHandle);
    const auto* strings = errors ? GetSDKEngineTable<NEXStringProcs>() : nullptr;
    return strings ? strings->GetCString(errors->GetErrorMessage(fHandle)) : "Invalid CNEXError";
}

void NEXHandleErrorPublic(const CNEXError& error)
{
    throw error;
}

NEXErrorHandle NEXErrorFromCurrentException() noexcept
{
    try {
        // Rethrows to sort by type, so this must run inside a handler; with no current exception
        // it would terminate. `CNEXError` is caught before its base `std::exception`.
        throw;
    } catch (const CNEXError& error) {
        // The copy adds the reference that is handed out, as the exception releases its own. An
        // empty error would give null, meaning success, so a new one is made from its text.
        return (error ? CNEXError(error) : CNEXError(error.what())).Detach();
    } catch (const std::bad_alloc&) {
        return CNEXError(kNEXOutOfMemory).Detach();
    } catch (const std::exception& exception) {
        return CNEXError(exception.what()).Detach();
    } catch (...) {
        return CNEXError("unknown exception").Detach();
    }
}
