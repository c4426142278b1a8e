// The engine's file and memory callbacks over the host's. A file that is not found is also looked for under the name
// that it would have in another character encoding.
#pragma once

#include "opiengine/OpiReaderFileProcs.h"

#include <optional>
#include <string>

class IXoStream;

/// While this thread's value is not null, it is what every path opens, and closing leaves it open.
IXoStream*& OpiCurrentStream();

enum class OpiAlternateForm { kMacToWindows, kWindowsToMac };

/// The path with its last component translated; nothing when that fails or makes the path too long.
std::optional<std::string> MakeOpiAlternatePath(const std::string& path, OpiAlternateForm form);

bool OpiHostFileExists(const char* path);
OpiCode OpiHostOpenStream(OpiStream* stream, const char* path);
uint32_t OpiHostGetStreamSize(OpiStream stream);
uint32_t OpiHostTellStream(OpiStream stream);
void OpiHostSeekStream(OpiStream stream, uint32_t offset);
OpiCode OpiHostReadStream(OpiStream stream, void* buffer, uint32_t count, uint32_t* got);
void OpiHostCloseStream(OpiStream stream);

void* OpiHostAlloc(size_t size);
void OpiHostFree(void* block);
