// The binder's own procedure tables.
#pragma once

#include "sdk/engine/NEXProc.h"

#include <atomic>
#include <cstddef>

/// The errors that the engine keeps ready.
enum NEXCoreError : uint32_t {
    kNEXStreamFailed = 0,
    kNEXOutOfMemory = 1,
    kNEXCancelled = 2,
};

/// Destroys a client object that was handed to the engine.
using NEXDeleteProc = void (*)(void* client);

struct NEXCoreProcs {
    static constexpr char kName[] = "NEX";
    NEX_PROC(NEXRegisterProcAddress, "NEXRegisterProcAddress",
             void(const char* interfaceName, const char* method, const char* exportedName, NEXProcAddress));
    NEX_PROC(NEXReportError, "NEXReportError", void(const char* message));
    NEX_PROC(NEXUnregisterInterface, "NEXUnregisterInterface", void(const char* interfaceName));
    /// The counter changes whenever an address that was looked up may have become stale; null without a counter.
    NEX_PROC(NEXGetUnregisterCountAddr, "NEXGetUnregisterCountAddr", const std::atomic<uint32_t>*());
    NEX_PROC(NEXIsMultiThreaded, "NEXIsMultiThreaded", bool());
};

/// The three counting procedures accept null.
struct NEXContainerProcs {
    static constexpr char kName[] = "NEXContainerInterface";
    /// Answers the new count.
    NEX_PROC(AddRef, "NEXAddRefContainerV2Proc", int32_t(NEXContainerHandle));
    NEX_PROC(Release, "NEXReleaseContainerProc", void(NEXContainerHandle));
    NEX_PROC(DecrementWithoutDelete, "NEXDecrementWithoutDeleteProc", void(NEXContainerHandle));
    /// A method of the container's class. One that is missing leaves `result` alone, and is an error when `required`.
    NEX_PROC(GetMethod, "NEXGetMethodV3Proc",
             NEXErrorHandle(NEXProcAddress* result, NEXContainerHandle, NEXStringAtomHandle method,
                            NEXStringAtomHandle exportedName, bool required));
    /// How many bytes behind a handle its `NEXPrimaryInstance` lies.
    NEX_PROC(GetOffsetToPrimaryInstance, "NEXGetOffsetToPrimaryInstProc", int32_t());
};

struct NEXErrorProcs {
    static constexpr char kName[] = "NEXErrorInterface";
    NEX_PROC(NewError, "NEXNewErrorProc",
             NEXErrorHandle(const char* message, const char* component, uint32_t id, uint64_t info1, uint64_t info2));
    NEX_PROC(GetCoreError, "NEXGetCoreErrorProc", NEXErrorHandle(NEXCoreError));
    NEX_PROC(AddRef, "NEXErrorAddRefProcV2", void(NEXErrorHandle));
    NEX_PROC(Release, "NEXErrorReleaseProc", void(NEXErrorHandle));
    /// The atom stays the error's.
    NEX_PROC(GetErrorMessage, "NEXErrorGetMessageProc", NEXStringAtomHandle(NEXErrorHandle));
};

struct NEXStringProcs {
    static constexpr char kName[] = "NEXStringInterface";
    NEX_PROC(NewStringAtom, "NEXNewStringAtomProc", NEXStringAtomHandle(const char* text));
    NEX_PROC(DeleteStringAtom, "NEXDeleteStringAtomProc", void(NEXStringAtomHandle));
    NEX_PROC(GetCString, "NEXGetCStringProc", const char*(NEXStringAtomHandle));
    NEX_PROC(AddRef, "NEXAddRefStringAtomProc", void(NEXStringAtomHandle));
};

struct NEXMemoryProcs {
    static constexpr char kName[] = "NEXMemoryInterface";
    NEX_PROC(Alloc, "NEXMemAllocProc", void*(size_t size));
    NEX_PROC(Free, "NEXMemFreeProc", void(void* block));
};

struct NEXSharedBuffProcs {
    static constexpr char kName[] = "NEXSharedBuffInterface";
    /// A buffer of zeros; null when there is no room.
    NEX_PROC(NewBuffer, "NEXSharedBuffNewBufferProc", NEXContainerHandle(size_t size));
    NEX_PROC(GetData, "NEXSharedBuffGetDataProc", NEXErrorHandle(NEXContainerHandle, std::span<uint8_t>*));
};

/// Answers true when the user has cancelled.
using NEXProgressUpdateProc = bool (*)(void* client, float fraction, const char* message, uint64_t value);

struct NEXProgressProcs {
    static constexpr char kName[] = "NEXProgressInterface";
    NEX_PROC(NewNullProgress, "NEXProgressNewNullProgressProc", NEXContainerHandle());
    /// Takes over the client; the new object has no reference yet.
    NEX_PROC(NewClientProgress, "NEXProgressNewClientProgressProc",
             NEXContainerHandle(void* client, NEXProgressUpdateProc, NEXDeleteProc));
    NEX_PROC(AddRef, "NEXProgressAddRefProc", int32_t(NEXContainerHandle));
    NEX_PROC(Release, "NEXProgressReleaseProc", void(NEXContainerHandle));
    NEX_PROC(Update, "NEXProgressUpdateProc",
             bool(NEXContainerHandle, float fraction, const char* message, uint64_t value));
};
