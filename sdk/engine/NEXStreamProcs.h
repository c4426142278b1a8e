// Engine streams. A simple stream reads and writes; a positionable one has all three method tables.
#pragma once

#include "sdk/engine/NEXCoreProcs.h"

enum NEXPositionableStream_SeekOrigin : uint32_t {
    kNEXSeekFromStart = 0,
    kNEXSeekFromCurrent = 1,
    kNEXSeekFromEnd = 2,
};

/// How the engine calls a client stream. A simple stream has only `read` and `write`.
struct NEXClientStreamCallbacks {
    NEXErrorHandle (*read)(void* client, uint64_t* count, uint8_t* buffer, uint64_t length);
    NEXErrorHandle (*write)(void* client, const uint8_t* buffer, uint64_t length);
    /// These two hand the engine a further client, which it calls through the same callbacks.
    NEXErrorHandle (*createIndependentlyRewindableStream)(void* client, void** newClient);
    NEXErrorHandle (*rewind)(void* client);
    NEXErrorHandle (*createIndependentlyPositionableStream)(void* client, void** newClient);
    NEXErrorHandle (*mark)(void* client, uint64_t* position);
    NEXErrorHandle (*seek)(void* client, int64_t offset, NEXPositionableStream_SeekOrigin origin);
};

struct NEXStreamFactoryProcs {
    static constexpr char kName[] = "NEXStreamFactoryInterface";
    NEX_PROC(NewPositionableMemoryStream, "NEXNewPositionableMemoryStreamProc", NEXErrorHandle(NEXContainerHandle*));
    /// These two take over the client; the new stream has no reference yet.
    NEX_PROC(NewClientSimpleStream, "NEXNewClientSimpleStreamProc",
             NEXErrorHandle(NEXContainerHandle*, void* client, const NEXClientStreamCallbacks&, NEXDeleteProc));
    NEX_PROC(NewClientPositionableStream, "NEXNewClientPositionableStreamProc",
             NEXErrorHandle(NEXContainerHandle*, void* client, const NEXClientStreamCallbacks&, NEXDeleteProc));
};

struct NEXSimpleStreamMethods {
    static constexpr char kName[] = "NEXSimpleStream";
    NEX_PROC(Read, "NEXSimpleStreamReadProc", NEXErrorHandle(NEXContainerHandle, std::span<uint8_t>, size_t* count));
    NEX_PROC(Write, "NEXSimpleStreamWriteProc", NEXErrorHandle(NEXContainerHandle, std::span<const uint8_t>));
};

struct NEXRewindableStreamMethods {
    static constexpr char kName[] = "NEXRewindableStream";
    NEX_PROC(CreateIndependentlyRewindableStream, "NEXRewindableStreamCreateIndependentlyRewindableStreamProc",
             NEXErrorHandle(NEXContainerHandle, NEXContainerHandle*));
    NEX_PROC(Rewind, "NEXRewindableStreamRewindProc", NEXErrorHandle(NEXContainerHandle));
};

struct NEXPositionableStreamMethods {
    static constexpr char kName[] = "NEXPositionableStream";
    NEX_PROC(CreateIndependentlyPositionableStream, "NEXPositionableStreamCreateIndependentlyPositionableStreamProc",
             NEXErrorHandle(NEXContainerHandle, NEXContainerHandle*));
    NEX_PROC(Mark, "NEXPositionableStreamMarkProc", NEXErrorHandle(NEXContainerHandle, uint64_t*));
    NEX_PROC(Seek, "NEXPositionableStreamSeekProc",
             NEXErrorHandle(NEXContainerHandle, int64_t offset, NEXPositionableStream_SeekOrigin));
};
