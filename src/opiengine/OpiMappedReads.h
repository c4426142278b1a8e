#pragma once

#include <csignal>
#include <string_view>

/// While it lives, a bus error in a read that `OpiReadMapped` guards ends that read alone, as when the file whose
/// mapped memory it reads is cut short by another program; any other bus error goes where it went before. One lives
/// at a time, on the thread that runs the engine.
class OpiMappedReads {
public:
    OpiMappedReads();
    OpiMappedReads(const OpiMappedReads&) = delete;
    OpiMappedReads& operator=(const OpiMappedReads&) = delete;
    ~OpiMappedReads();
};

/// Runs `read(data)`, which looks only at `memory`, on this thread; false when that memory went away under it, within
/// the life of an `OpiMappedReads`. What `read` holds must not need freeing, as it is left where the error struck it.
bool OpiReadMapped(std::string_view memory, void (*read)(void* data), void* data);

/// `OpiReadMapped` of a callable.
template <typename Read>
bool OpiReadMapped(std::string_view memory, Read& read)
{
    return OpiReadMapped(
        memory, [](void* data) { (*static_cast<Read*>(data))(); }, &read);
}
