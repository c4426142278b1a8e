#pragma once

#include "opiengine/OpiCodes.h"

#include <cstddef>

/// An open file of the host's, which only the host can look into.
using OpiStream = void*;

/// The host's file and memory procedures, as the engine hands them to image readers.
struct OpiReaderFileProcs {
    OpiCode (*openStream)(OpiStream* stream, const char* path);
    uint32_t (*getStreamSize)(OpiStream stream);
    uint32_t (*tellStream)(OpiStream stream);
    void (*seekStream)(OpiStream stream, uint32_t offset);
    OpiCode (*readStream)(OpiStream stream, void* buffer, uint32_t count, uint32_t* got);
    void (*closeStream)(OpiStream stream);
    void* (*alloc)(size_t size);
    void (*free)(void* block);
    void (*idle)();
};
