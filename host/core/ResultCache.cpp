#include "host/core/ResultCache.h"

#include "sdk/support/ScopeExit.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mupdf/fitz.h>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kMegabyte = 1 << 20;
constexpr uint64_t kUsualBound = 1024 * kMegabyte;
/// A new entry of a process that was killed; any that is still being written is far younger.
constexpr auto kAbandoned = std::chrono::hours(1);
/// The most files that a key looks at in the folders that it is given.
constexpr uint64_t kMostFilesLooked = 50000;
constexpr std::string_view kTemporaryPrefix = ".new-";

/// An entry: the magic, the key's digest, the length of the bytes, their CRC-32, the bytes. The key's digest keeps an
/// entry from serving another key; the CRC, many times faster than a second digest, finds damage.
constexpr std::string_view kMagic = "pagewell result\n";
using Digest = ResultKey::Digest;
using Check = uint32_t;
constexpr size_t kHeaderSize = kMagic.size() + sizeof(Digest) + sizeof(uint64_t) + sizeof(Check);

Check CheckOf(std::string_view bytes)
{
    uLong crc = crc32_z(0, nullptr, 0);
    return static_cast<Check>(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::string NameOf(const Digest& key)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string name;
    for (const uint8_t byte : key)
        name += {kDigits[byte >> 4], kDigits[byte & 15]};
    return name;
}

bool IsEntryName(std::string_view name)
{
    return name.size() == 2 * sizeof(Digest) && name.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::string_view AsText(const Digest& digest)
{
    return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

template <class Value>
std::string_view AsBytes(const Value& value)
{
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

std::string Header(const Digest& key, std::string_view bytes)
{
    const uint64_t length = bytes.size();
    return std::string(kMagic) + std::string(AsText(key)) + std::string(AsBytes(length)) +
           std::string(AsBytes(CheckOf(bytes)));
}

/// The bytes of an entry that is whole and was made for the key.
std::optional<std::string> Contents(std::string entry, const Digest& key)
{
    if (entry.size() < kHeaderSize || !entry.starts_with(kMagic) ||
        entry.compare(kMagic.size(), sizeof key, AsText(key)) != 0)
        return std::nullopt;
    uint64_t length = 0;
    std::memcpy(&length, entry.data() + kMagic.size() + sizeof key, sizeof length);
    if (length != entry.size() - kHeaderSize)
        return std::nullopt;
    const std::string_view bytes = std::string_view(entry).substr(kHeaderSize);
    if (entry.compare(kHeaderSize - sizeof(Check), sizeof(Check), AsBytes(CheckOf(bytes))) != 0)
        return std::nullopt;
    return entry.substr(kHeaderSize);
}

bool WriteAll(int file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::optional<std::string> ReadAll(int file, uint64_t size)
{
    std::string bytes(size, '\0');
    for (size_t done = 0; done < size;) {
        const ssize_t read = pread(file, bytes.data() + done, size - done, static_cast<off_t>(done));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return std::nullopt;
        done += static_cast<size_t>(read);
    }
    return bytes;
}

/// Makes each missing folder of the path, private to the user.
bool MakeFolders(const fs::path& path)
{
    fs::path made;
    for (const fs::path& part : path) {
        made /= part;
        if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

/// Whether only this user can have written the file.
bool IsOnlyOurs(const struct stat& status)
{
    return status.st_uid == geteuid() && (status.st_mode & 022) == 0;
}

/// Whether it can be an entry: a plain file that only this user can have written.
bool IsEntryFile(const struct stat& status)
{
    return S_ISREG(status.st_mode) && IsOnlyOurs(status);
}

/// Opens what has the name in the folder to read it, without following a link or waiting for a pipe's writer.
int OpenUnfollowed(int folder, const char* name)
{
    return openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

/// The names in an open folder, but for "." and "..".
std::vector<std::string> NamesIn(int folder)
{
    const int listed = dup(folder);
    DIR* listing = listed < 0 ? nullptr : fdopendir(listed);
    if (!listing) {
        if (listed >= 0)
            close(listed);
        return {};
    }
    const ScopeExit closeListing([&] { closedir(listing); });
    rewinddir(listing);
    std::vector<std::string> names;
    while (const dirent* found = readdir(listing)) {
        const std::string_view name = found->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    return names;
}

/// Removes whatever has the name in the folder: a file, a link, a pipe, or a folder with all that it holds. Links
/// are removed, never followed.
void RemoveAt(int folder, const char* name, int depth = 0)
{
    constexpr int kDeepest = 32;
    if (unlinkat(folder, name, 0) == 0 || errno != EISDIR || depth > kDeepest)
        return;
    const int inner = openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0)
        return;
    const ScopeExit closeInner([&] { close(inner); });
    for (const std::string& innerName : NamesIn(inner))
        RemoveAt(inner, innerName.c_str(), depth + 1);
    unlinkat(folder, name, AT_REMOVEDIR);
}

/// Marks a folder as a cache's, as the cache directory tagging convention has it; the second line says whose.
constexpr std::string_view kTagName = "CACHEDIR.TAG";
constexpr std::string_view kTag = "Signature: 8a477f597d28d172789f06886806bc55\n"
                                  "# This file is a cache directory tag created by pagewell.\n"
                                  "# For information about cache directory tags see https://bford.info/cachedir/\n";
constexpr size_t kTagOwnerEnd = kTag.find('\n', kTag.find('\n') + 1) + 1;
/// Where the cache lives within a folder of the user's that it did not make.
constexpr std::string_view kInnerFolder = "pagewell-cache";

/// Whether the open folder is one that this cache made: it holds the tag, a file of the user's that says so.
bool IsOurFolder(int folder)
{
    const int tag = OpenUnfollowed(folder, kTagName.data());
    if (tag < 0)
        return false;
    const ScopeExit closeTag([&] { close(tag); });
    struct stat status {};
    if (fstat(tag, &status) != 0 || !IsEntryFile(status) || status.st_size < off_t{kTagOwnerEnd} ||
        status.st_size > off_t{4096})
        return false;
    const std::optional<std::string> text = ReadAll(tag, kTagOwnerEnd);
    return text && *text == kTag.substr(0, kTagOwnerEnd);
}

/// The folder opened, when the cache made it; else -1.
int OpenOurFolder(const fs::path& path)
{
    const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0 && !IsOurFolder(folder)) {
        close(folder);
        return -1;
    }
    return folder;
}

bool WriteTag(const fs::path& folder)
{
    const int tag = open((folder / kTagName).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (tag < 0)
        return false;
    const bool written = WriteAll(tag, kTag);
    return close(tag) == 0 && written;
}

/// Makes the folder, private and tagged, unless something has its name. It is made under another name and then takes
/// its own, so that no other process meets it untagged and takes it for a folder that is not the cache's.
void MakeOurFolder(const fs::path& path)
{
    const fs::path temporary =
        path.parent_path() / (std::string(kTemporaryPrefix) + path.filename().string() + "-" +
                              std::to_string(getpid()) + "-" + std::to_string(std::random_device()()));
    if (mkdir(temporary.c_str(), 0700) != 0)
        return;
    const bool made =
        WriteTag(temporary) && renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
    const bool unsupported = !made && errno == EINVAL;
    if (made)
        return;
    unlink((temporary / kTagName).c_str());
    rmdir(temporary.c_str());
    // Where a name cannot be taken only if it is free, the folder is made in place and tagged at once.
    if (unsupported && mkdir(path.c_str(), 0700) == 0)
        WriteTag(path);
}

/// The folder that the cache made and tagged at the path, made now when nothing has that name.
int OpenOrMakeOurFolder(const fs::path& path)
{
    if (access(path.c_str(), F_OK) != 0 && errno == ENOENT)
        MakeOurFolder(path);
    return OpenOurFolder(path);
}

/// Whether the path names a folder of this user's.
bool IsUsersFolder(const fs::path& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid();
}

std::string CacheFolder()
{
    const char* chosen = std::getenv("PAGEWELL_CACHE");
    if (chosen && *chosen)
        return std::string_view(chosen) == "off" ? "" : chosen;
    // Relative values are to be ignored, as the base directory rules have it.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return (fs::path(cache) / "pagewell").string();
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return (fs::path(home) / ".cache" / "pagewell").string();
    return "";
}

uint64_t CacheBound()
{
    double megabytes = 0;
    if (const char* text = std::getenv("PAGEWELL_CACHE_MEGABYTES"))
        std::from_chars(text, text + std::strlen(text), megabytes);
    constexpr double kLargest = 1 << 30;
    return megabytes > 0 ? static_cast<uint64_t>(std::min(megabytes, kLargest) * kMegabyte) : kUsualBound;
}

std::string FindOnPath(std::string_view name)
{
    if (name.find('/') != std::string_view::npos)
        return std::string(name);
    const char* path = std::getenv("PATH");
    const std::string_view folders = path ? path : "/bin:/usr/bin";
    for (size_t start = 0; start <= folders.size();) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string_view folder = folders.substr(start, end - start);
        const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        start = end + 1;
    }
    return "";
}

} // namespace

struct ResultKey::State {
    fz_sha256 hash;
    /// The folders looked through, by device and node.
    std::set<std::pair<dev_t, ino_t>> folders;
    /// The files looked at in them, up to the most that a key looks at.
    uint64_t files = 0;
};

ResultKey::ResultKey(std::string_view kind) : fState(std::make_unique<State>())
{
    fz_sha256_init(&fState->hash);
    Add(kind);
}

ResultKey::~ResultKey() = default;

ResultKey& ResultKey::Add(std::string_view bytes)
{
    Add(static_cast<int64_t>(bytes.size()));
    fz_sha256_update(&fState->hash, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return *this;
}

ResultKey& ResultKey::Add(int64_t number)
{
    fz_sha256_update(&fState->hash, reinterpret_cast<const unsigned char*>(&number), sizeof number);
    return *this;
}

ResultKey& ResultKey::Add(const Digest& digest)
{
    return Add(AsText(digest));
}

ResultKey& ResultKey::AddProgram(std::string_view name)
{
    const std::string found = FindOnPath(name);
    std::error_code error;
    const fs::path program = found.empty() ? fs::path() : fs::canonical(found, error);
    Add(program.string());
    AddFiles(program.string());
    // Whatever installs or replaces a shared library brings this up to date.
    return AddFiles("/etc/ld.so.cache");
}

ResultKey& ResultKey::AddFiles(std::string_view path)
{
    const std::string root(path);
    struct stat status {};
    const bool found = stat(root.c_str(), &status) == 0;
    AddFile(root, found ? &status : nullptr);
    if (found && S_ISDIR(status.st_mode))
        AddFolder(AT_FDCWD, root, root);
    return *this;
}

void ResultKey::AddFile(const std::string& path, const struct stat* status)
{
    Add(path);
    if (!status) {
        Add(-1);
        return;
    }
    for (const int64_t value :
         {int64_t(status->st_dev), int64_t(status->st_ino), int64_t(status->st_mode), int64_t(status->st_size),
          int64_t(status->st_mtim.tv_sec), int64_t(status->st_mtim.tv_nsec), int64_t(status->st_ctim.tv_sec),
          int64_t(status->st_ctim.tv_nsec)})
        Add(value);
}

void ResultKey::AddFolder(int parent, const std::string& name, const std::string& path)
{
    const int folder = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat status {};
    // Each folder is looked through once for the key, however many links lead to it, so that a loop of links ends.
    if (folder < 0 || fstat(folder, &status) != 0 || !fState->folders.emplace(status.st_dev, status.st_ino).second) {
        if (folder >= 0)
            close(folder);
        return;
    }
    const ScopeExit closeFolder([&] { close(folder); });
    std::vector<std::string> names = NamesIn(folder);
    std::sort(names.begin(), names.end());
    for (const std::string& inner : names) {
        // A folder that leads to a whole file system would be looked through at every run. Past the bound what
        // follows is unknown, so the key is one that no other run makes, and nothing of this run serves another.
        if (++fState->files == kMostFilesLooked)
            Add(int64_t(std::random_device()()) << 32 | std::random_device()());
        if (fState->files >= kMostFilesLooked)
            return;
        const std::string innerPath = path + "/" + inner;
        const bool found = fstatat(folder, inner.c_str(), &status, 0) == 0;
        AddFile(innerPath, found ? &status : nullptr);
        if (found && S_ISDIR(status.st_mode))
            AddFolder(folder, inner, innerPath);
    }
}

ResultKey::Digest ResultKey::Finish() const
{
    fz_sha256 copy = fState->hash;
    Digest digest;
    fz_sha256_final(&copy, digest.data());
    return digest;
}

ResultCache* ResultCache::Shared()
{
    static const std::unique_ptr<ResultCache> shared = [] {
        const std::string folder = CacheFolder();
        return folder.empty() ? nullptr : Open(folder, CacheBound());
    }();
    return shared.get();
}

std::unique_ptr<ResultCache> ResultCache::Open(const std::string& folder, uint64_t bound)
{
    std::error_code error;
    fs::path path = fs::absolute(folder, error).lexically_normal();
    if (!path.has_filename())
        path = path.parent_path();
    if (error || !path.has_filename() || !MakeFolders(path.parent_path()))
        return nullptr;
    // A folder of the user's that the cache did not make is not the cache's to change or to empty: the cache makes one
    // of its own in it.
    int opened = OpenOrMakeOurFolder(path);
    if (opened < 0 && IsUsersFolder(path))
        opened = OpenOrMakeOurFolder(path / kInnerFolder);
    if (opened < 0)
        return nullptr;
    std::unique_ptr<ResultCache> cache(new ResultCache(opened, bound));
    struct stat status {};
    if (fstat(opened, &status) != 0 || status.st_uid != geteuid())
        return nullptr;
    if ((status.st_mode & 077) != 0 && fchmod(opened, 0700) != 0)
        return nullptr;
    return cache;
}

bool ResultCache::IsPrivate() const
{
    struct stat status {};
    return fstat(fFolder, &status) == 0 && status.st_uid == geteuid() && (status.st_mode & 077) == 0;
}

ResultCache::~ResultCache()
{
    close(fFolder);
}

std::optional<std::string> ResultCache::Find(const Digest& key) const
{
    if (!IsPrivate())
        return std::nullopt;
    const std::string name = NameOf(key);
    const int file = OpenUnfollowed(fFolder, name.c_str());
    if (file < 0) {
        // A link or a socket in its place, or what cannot be read, goes; a missing entry, or a lack of descriptors,
        // is no damage.
        if (errno == ELOOP || errno == ENXIO || errno == EACCES || errno == EPERM)
            Drop(key);
        return std::nullopt;
    }
    const ScopeExit closeFile([&] { close(file); });
    struct stat status {};
    std::optional<std::string> bytes;
    // An entry that another user could have written, while the folder was open to others, is dropped unread, as is
    // what is no file at all.
    if (fstat(file, &status) == 0 && IsEntryFile(status) && status.st_size >= off_t{kHeaderSize} &&
        uint64_t(status.st_size) <= fBound)
        bytes = ReadAll(file, static_cast<uint64_t>(status.st_size));
    if (bytes)
        bytes = Contents(std::move(*bytes), key);
    if (!bytes) {
        Drop(key);
        return std::nullopt;
    }
    // The time of last change stands for the time of last use, which is what the bound goes by.
    const timespec times[2] = {{.tv_sec = 0, .tv_nsec = UTIME_OMIT}, {.tv_sec = 0, .tv_nsec = UTIME_NOW}};
    futimens(file, times);
    return bytes;
}

void ResultCache::Store(const Digest& key, std::string_view bytes) const
{
    if (kHeaderSize + bytes.size() > fBound || !IsPrivate())
        return;
    static std::atomic<uint64_t> counter = 0;
    const std::string temporary = std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-" +
                                  std::to_string(counter++) + "-" + std::to_string(std::random_device()());
    const int file = openat(fFolder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        return;
    // Whole before it takes its name, so that no reader meets a part of an entry. It is not flushed to the disk: what
    // a crash of the machine leaves of it fails its hash, and is made again.
    bool done = WriteAll(file, Header(key, bytes)) && WriteAll(file, bytes);
    done = close(file) == 0 && done;
    if (!done || renameat(fFolder, temporary.c_str(), fFolder, NameOf(key).c_str()) != 0) {
        unlinkat(fFolder, temporary.c_str(), 0);
        return;
    }
    // The folder is looked through at the first entry of a process, and then after each sixteenth of the bound.
    if ((fUnchecked += kHeaderSize + bytes.size()) >= fBound / 16) {
        fUnchecked = 0;
        Evict();
    }
}

void ResultCache::Drop(const Digest& key) const
{
    RemoveAt(fFolder, NameOf(key).c_str());
}

void ResultCache::Evict() const
{
    struct Entry {
        timespec used;
        uint64_t size;
        std::string name;
    };
    const auto abandoned = std::chrono::system_clock::now() - kAbandoned;
    std::vector<Entry> entries;
    uint64_t total = 0;
    for (const std::string& name : NamesIn(fFolder)) {
        struct stat status {};
        if (!(IsEntryName(name) || name.starts_with(kTemporaryPrefix)) ||
            fstatat(fFolder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // What no run of the cache would read goes whatever the bound.
        if (!IsEntryFile(status)) {
            RemoveAt(fFolder, name.c_str());
            continue;
        }
        if (name.starts_with(kTemporaryPrefix)) {
            const auto changed = std::chrono::system_clock::from_time_t(status.st_mtim.tv_sec);
            if (changed < abandoned)
                unlinkat(fFolder, name.c_str(), 0);
            continue;
        }
        entries.push_back({status.st_mtim, static_cast<uint64_t>(status.st_size), name});
        total += static_cast<uint64_t>(status.st_size);
    }
    if (total <= fBound)
        return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.used.tv_sec, a.used.tv_nsec) < std::tie(b.used.tv_sec, b.used.tv_nsec);
    });
    for (const Entry& entry : entries) {
        if (total <= fBound)
            break;
        unlinkat(fFolder, entry.name.c_str(), 0);
        total -= entry.size;
    }
}
