#pragma once

#include "sdk/values/PWFile.h"

/// A file that takes the place of `target` only when it is complete, so that a failure leaves the target as it was.
/// A link is followed, as a shell's redirection follows it: the file that it leads to is replaced and the link stays;
/// a link that leads to no file is refused. The operations throw `HostError`.
///
/// What is written waits in a file beside the target that has no name, where the file system allows it, so that a
/// process that is killed leaves nothing. Else its name holds the host and the process, and a later run that writes
/// into the folder removes what a process that is gone left there.
class ReplacingFile {
public:
    enum class Writer {
        /// The host's file streams, or `OpenFileToWrite`. Standard output ("-" or any of its names), standard error
        /// (by any of its names), a pipe and a character device are written as streams, in place.
        kFileStreams,
        /// A library that opens the file by its name, and takes nothing but a file.
        kNamedFile
    };

    ReplacingFile(const PWFile& target, Writer writer);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();

    /// Where to write.
    const PWFile& GetFile() const { return fFile; }
    /// What is replaced: the file that the target leads to, or the stream that it names.
    const PWFile& GetTarget() const { return fTarget; }
    void Commit();

private:
    void MakeUnnamed();
    void MakeNamed();
    /// Gives the unnamed file the target's name.
    void LinkIn();

    PWFile fTarget;
    PWFile fFile;
    /// The file without a name, open.
    int fUnnamed = -1;
    std::optional<TemporaryFile> fNamed;
};
