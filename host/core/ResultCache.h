#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct stat;

/// The inputs that decide a result, hashed as they come: each with its length, so that no two lists of inputs read
/// alike. Give it the bytes themselves, never a name that stands for them.
class ResultKey {
public:
    using Digest = std::array<uint8_t, 32>;

    /// `kind` names the sort of result, and changes whenever what makes one does.
    explicit ResultKey(std::string_view kind);
    ResultKey(const ResultKey&) = delete;
    ResultKey& operator=(const ResultKey&) = delete;
    ~ResultKey();

    ResultKey& Add(std::string_view bytes);
    ResultKey& Add(int64_t number);
    ResultKey& Add(const Digest& digest);
    /// A program on PATH, found as a child would be: its file, which an install of another version replaces, and the
    /// libraries that it may load.
    ResultKey& AddProgram(std::string_view name);
    /// A file or a folder, with everything under it and under each link in it, as it now is on disk: each file by its
    /// identity, the size, the times of change and the node that a file rewritten in place or replaced does not keep.
    /// What is absent counts too. A folder already added to the key is not added again.
    ResultKey& AddFiles(std::string_view path);

    /// The SHA-256 of all that was added.
    Digest Finish() const;

private:
    /// The file's name and identity; `status` is null when there is none.
    void AddFile(const std::string& path, const struct stat* status);
    /// Each file under the folder of that name in the parent, of whose files it is the path.
    void AddFolder(int parent, const std::string& name, const std::string& path);

    struct State;
    std::unique_ptr<State> fState;
};

/// What the host's child programs made, kept across runs in a folder of the user's, so that a later run with the same
/// inputs starts no child. Entries go in whole or not at all, also when a process is killed or another fills the
/// same entry at the same time; each is checked against its key and its own hash when read, and the least recently
/// used go once the folder holds more than its bound.
///
/// The folder is PAGEWELL_CACHE when that is set, "off" turning the cache off; else $XDG_CACHE_HOME/pagewell, or
/// ~/.cache/pagewell. PAGEWELL_CACHE_MEGABYTES bounds it, 1024 by default. The cache tags the folder that it makes
/// with a CACHEDIR.TAG, and changes and empties no other: in a folder of the user's without the tag it makes one of its
/// own, "pagewell-cache"; a folder that another user owns is not used. Its folder is made private when others may
/// enter it; an entry that is no plain file, or that another user could have written, is removed unread. Safe on
/// several threads.
class ResultCache {
public:
    /// The cache of this process, as the environment was when it was first asked for; null when it is off or its
    /// folder cannot be used.
    static ResultCache* Shared();

    /// Opens or makes the cache's folder at the path, or within it; null when neither can be used.
    static std::unique_ptr<ResultCache> Open(const std::string& folder, uint64_t bound);
    ResultCache(const ResultCache&) = delete;
    ResultCache& operator=(const ResultCache&) = delete;
    ~ResultCache();

    /// The bytes kept for the key; nothing when there are none or they were damaged, in which case they are dropped.
    std::optional<std::string> Find(const ResultKey::Digest& key) const;
    /// Keeps bytes for the key, in place of any that were; a failure leaves no trace.
    void Store(const ResultKey::Digest& key, std::string_view bytes) const;
    /// Drops the entry, whose bytes proved unusable.
    void Drop(const ResultKey::Digest& key) const;

private:
    ResultCache(int folder, uint64_t bound) : fFolder(folder), fBound(bound) {}

    /// Whether the folder is still the user's alone, which is checked at each use.
    bool IsPrivate() const;
    void Evict() const;

    int fFolder;
    uint64_t fBound;
    /// Bytes stored since the folder was last looked through for the bound.
    mutable std::atomic<uint64_t> fUnchecked = UINT64_MAX / 2;
};
