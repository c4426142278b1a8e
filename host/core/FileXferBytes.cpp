#include "host/core/FileXferBytes.h"

#include "host/core/PathKind.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The C library would move a file's bytes a few kilobytes at a time, each a system call.
constexpr size_t kBufferSize = size_t(1) << 18;

/// Copies up to `count` bytes through a pipe, from and to the given offsets; answers how many, or -1 with `errno`. The
/// pipe takes the source's pages as they are, so that each byte is copied once, into the job, whatever the offsets.
ssize_t SplicedCopy(int in, off_t& from, int out, off_t& to, size_t count)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    const std::unique_ptr<int, void (*)(int*)> closing(ends, [](int* pair) {
        close(pair[0]);
        close(pair[1]);
    });
    // A larger pipe than the usual 64 KB takes fewer calls; a user over the system's limit keeps the usual one.
    constexpr int kPipeBytes = 1 << 20;
    fcntl(ends[1], F_SETPIPE_SZ, kPipeBytes);
    const auto capacity = size_t(std::max(fcntl(ends[1], F_GETPIPE_SZ), 1 << 16));
    size_t moved = 0;
    while (moved < count) {
        off_t readAt = from;
        ssize_t held = splice(in, &readAt, ends[1], nullptr, std::min(count - moved, capacity), 0);
        if (held <= 0)
            return moved > 0 ? ssize_t(moved) : held;
        // Only what reached the job counts as copied; what a failed write leaves in the pipe goes with it.
        while (held > 0) {
            const ssize_t written = splice(ends[0], nullptr, out, &to, size_t(held), 0);
            if (written <= 0)
                return moved > 0 ? ssize_t(moved) : written;
            held -= written;
            from += written;
            moved += size_t(written);
        }
    }
    return ssize_t(moved);
}

/// Copies up to `count` bytes through a window of the source mapped into memory, from and to the given offsets; answers
/// how many, or -1 with `errno`.
ssize_t MappedCopy(int in, off_t& from, int out, off_t& to, size_t count)
{
    constexpr off_t kWindow = off_t(1) << 22;
    const off_t start = from / kWindow * kWindow;
    const size_t mapped = std::min<size_t>(kWindow, from - start + count);
    void* window = mmap(nullptr, mapped, PROT_READ, MAP_SHARED | MAP_POPULATE, in, start);
    if (window == MAP_FAILED)
        return -1;
    const ssize_t written = pwrite(out, static_cast<const char*>(window) + (from - start), mapped - (from - start), to);
    munmap(window, mapped);
    if (written > 0) {
        from += written;
        to += written;
    }
    return written;
}

/// Copies up to `count` bytes in the kernel, from and to the given offsets; answers how many, or -1 with `errno`.
ssize_t KernelCopy(int in, off_t& from, int out, off_t& to, size_t count)
{
    // Between files whose offsets differ by other than whole pages the kernel's own copy moves each page in two parts,
    // and takes a fifth longer than a pipe of our own, which is as fast as the kernel's copy between pages in step;
    // writing from a mapped window falls between the two, and serves where a file cannot be spliced.
    constexpr off_t kPage = 4096;
    if ((to - from) % kPage != 0) {
        if (const ssize_t copied = SplicedCopy(in, from, out, to, count); copied >= 0)
            return copied;
        if (const ssize_t copied = MappedCopy(in, from, out, to, count); copied >= 0)
            return copied;
    }
    const ssize_t copied = copy_file_range(in, &from, out, &to, count, 0);
    if (copied >= 0 || (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP))
        return copied;
    // A pipe or a device takes what is sent to it at its own place.
    const ssize_t sent = sendfile(out, in, &from, count);
    to += std::max<ssize_t>(sent, 0);
    return sent;
}

/// A file mapped whole, which keeps no more of it in memory than is being read.
class MappedFile final : public IMappedBytes {
public:
    explicit MappedFile(std::string_view bytes) : fBytes(bytes) {}
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() override { munmap(const_cast<char*>(fBytes.data()), fBytes.size()); }

    std::string_view Bytes() const override { return fBytes; }

    void Release(uint64_t offset, uint64_t length) const override
    {
        // Only whole pages go; those at the edges may still be wanted by the bytes beside them.
        const uint64_t start = (std::min<uint64_t>(offset, fBytes.size()) + kPage - 1) / kPage * kPage;
        const uint64_t end = std::min<uint64_t>(offset + length, fBytes.size()) / kPage * kPage;
        if (end > start)
            madvise(const_cast<char*>(fBytes.data()) + start, end - start, MADV_DONTNEED);
    }

private:
    static constexpr uint64_t kPage = 4096;

    std::string_view fBytes;
};

} // namespace

FILE* OpenFileToWrite(const PWFile& file)
{
    // Standard output is shared with whatever writes before and after the command, as a shell's redirection is:
    // it is written through its own descriptor, from where it stands; and so is standard error.
    const std::optional<int> stream = StandardStreamOf(file);
    const bool isStandardOutput = stream.has_value();
    const int descriptor = isStandardOutput ? fcntl(*stream, F_DUPFD_CLOEXEC, 0)
                                            : open(file.GetPath().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    // A file that is empty already is left as it is: Linux's ext4 takes a file that is truncated to nothing for one
    // being replaced and writes all of it out when it is closed, which for a new print job beside its target (see
    // `ReplacingFile`) took longer than writing it.
    struct stat status;
    if (descriptor < 0 || fstat(descriptor, &status) != 0 ||
        (!isStandardOutput && status.st_size > 0 && ftruncate(descriptor, 0) != 0)) {
        if (descriptor >= 0)
            close(descriptor);
        return nullptr;
    }
    FILE* opened = fdopen(descriptor, "wb");
    if (!opened)
        close(descriptor);
    return opened;
}

std::unique_ptr<FileXferBytes> FileXferBytes::Open(const PWFile& file, bool reading)
{
    const std::optional<FileStamp> stamp = reading ? FileUtils::GetStamp(file) : FileStamp{};
    FILE* opened = !stamp ? nullptr : reading ? fopen(file.GetPath().c_str(), "rbe") : OpenFileToWrite(file);
    return std::unique_ptr<FileXferBytes>(opened ? new FileXferBytes(opened, reading, stamp->size) : nullptr);
}

FileXferBytes::FileXferBytes(FILE* file, bool reading, int64_t length)
    : fBuffer(std::make_unique_for_overwrite<char[]>(kBufferSize)), fFile(file, fclose), fReading(reading),
      fLength(length)
{
    setvbuf(file, fBuffer.get(), _IOFBF, kBufferSize);
    if (reading)
        return;
    // Standard output may be written from a place other than its start, and may append wherever it is.
    const int descriptor = fileno(file);
    fLength = fPosition = std::max<off_t>(lseek(descriptor, 0, SEEK_CUR), 0);
    fAppends = (fcntl(descriptor, F_GETFL) & O_APPEND) != 0;
}

void FileXferBytes::Check(bool succeeded)
{
    if (!succeeded)
        fState = kStreamStateFailure;
}

int64_t FileXferBytes::Read(void* buffer, int64_t count)
{
    const auto read = static_cast<int64_t>(fread(buffer, 1, count, fFile.get()));
    fPosition += read;
    if (read < count && fState == kStreamStateGood)
        fState = ferror(fFile.get()) ? kStreamStateFailure : kStreamStateEOF;
    return read;
}

int64_t FileXferBytes::Write(const void* buffer, int64_t count)
{
    const auto written = static_cast<int64_t>(fwrite(buffer, 1, count, fFile.get()));
    fLength = std::max(fLength, fPosition += written);
    Check(written == count);
    return written;
}

int64_t FileXferBytes::Seek(int64_t offset, SeekMode mode)
{
    if (fState == kStreamStateEOF)
        fState = kStreamStateGood;
    const int64_t target = std::min(SeekTarget(offset, mode, fPosition, fLength), fLength);
    if (target != fPosition)
        Check(fseeko(fFile.get(), target, SEEK_SET) == 0);
    return fPosition = target;
}

void FileXferBytes::Flush()
{
    Check(fReading || fflush(fFile.get()) == 0);
}

void FileXferBytes::SetEndOfStream()
{
    Flush();
    Check(ftruncate(fileno(fFile.get()), fLength = fPosition) == 0);
}

bool FileXferBytes::CopyFrom(const FileXferBytes& source, int64_t offset, int64_t length)
{
    Flush();
    if (fReading || fState != kStreamStateGood)
        return false;
    const int out = fileno(fFile.get());
    const bool isPositioned = lseek(out, fPosition, SEEK_SET) == fPosition;
    off_t from = offset;
    off_t to = fPosition;
    // A file that appends takes no bytes at a place of the kernel's choosing: they come through here.
    ssize_t copied = fAppends ? -1 : 1;
    int reason = EINVAL;
    while (copied > 0 && to - fPosition < length) {
        copied = KernelCopy(fileno(source.fFile.get()), from, out, to, length - (to - fPosition));
        reason = errno;
    }
    // The stream writes on where the copy ended.
    fLength = std::max(fLength, fPosition = to);
    if (isPositioned)
        Check(fseeko(fFile.get(), fPosition, SEEK_SET) == 0);
    if (copied < 0 && (reason == EINVAL || reason == ENOSYS)) {
        // Neither kind of copy serves these files: the bytes come through here.
        const auto buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
        for (ssize_t read = 1; read > 0 && from < offset + length && fState == kStreamStateGood; from += read) {
            read = pread(fileno(source.fFile.get()), buffer.get(),
                         std::min<int64_t>(kBufferSize, offset + length - from), from);
            if (read > 0)
                Write(buffer.get(), read);
        }
    }
    return fState == kStreamStateGood && from == offset + length;
}

std::optional<char> FileXferBytes::ByteAt(int64_t offset) const
{
    char byte = 0;
    return pread(fileno(fFile.get()), &byte, 1, offset) == 1 ? std::optional(byte) : std::nullopt;
}

std::unique_ptr<const IMappedBytes> FileXferBytes::Map() const
{
    struct stat status;
    const int descriptor = fileno(fFile.get());
    if (!fReading || fstat(descriptor, &status) != 0 || status.st_size <= 0)
        return nullptr;
    const auto size = size_t(status.st_size);
    void* bytes = mmap(nullptr, size, PROT_READ, MAP_SHARED, descriptor, 0);
    if (bytes == MAP_FAILED)
        return nullptr;
    // The bytes are read once, from the first to the last.
    madvise(bytes, size, MADV_SEQUENTIAL);
    return std::make_unique<MappedFile>(std::string_view(static_cast<const char*>(bytes), size));
}
