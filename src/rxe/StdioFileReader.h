#pragma once

#include "rxe/RXEFileReader.h"

#include <cstdio>
#include <memory>

namespace RXE {

/// Reads a plain file.
class StdioFileReader final : public RXEFileReader {
public:
    /// Opens the file; ask `IsOpen` whether that worked.
    explicit StdioFileReader(std::string path);

    size_t Read(std::span<uint8_t> buffer) override;
    void Seek(uint64_t position) override;
    uint64_t Tell() override;
    void Close() override { fStream.reset(); }
    bool Reopen() override;
    bool IsOpen() const override { return fStream != nullptr; }
    std::string GetName() const override { return fPath; }

private:
    struct Closer {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };

    std::unique_ptr<std::FILE, Closer> fStream;
    std::string fPath;
    /// Set while the last seek has failed, so that bytes from the old position are not taken for those asked for.
    bool fLost = false;
};

class StdioFileReaderFactory final : public RXEFileReaderFactory {
public:
    Ref<RXEFileReader> Create(const std::string& path) override;
};

} // namespace RXE
