#pragma once

#include "rxe/RXEFileReader.h"

namespace RXE {

/// Presents the data lines of a profile comment without their comment signs. Line ends are passed on.
class CommentFileReader final : public RXEFileReader {
public:
    enum class Content {
        /// Every "%" is left out, and "%%" ends the block.
        kHexadecimal,
        /// "%" is a digit: only the first of each line is left out, and the `%%EndICCProfile` line ends the block.
        kBase85,
    };

    CommentFileReader(Ref<RXEFileReader> inner, Content content) : fInner(std::move(inner)), fContent(content) {}

    size_t Read(std::span<uint8_t> buffer) override;
    /// Moves the inner reader. Bytes already read ahead stay, so that seeking to `Tell` loses nothing.
    void Seek(uint64_t position) override { fInner->Seek(position); }
    uint64_t Tell() override { return fInner->Tell(); }
    void Close() override {}
    bool Reopen() override { return IsOpen(); }
    bool IsOpen() const override { return fInner && fInner->IsOpen(); }
    std::string GetName() const override { return fInner->GetName(); }

private:
    std::string_view LookAhead();

    Ref<RXEFileReader> fInner;
    Content fContent;
    std::string fBuffer;
    size_t fIndex = 0;
    bool fPassedCommentSign = false;
};

} // namespace RXE
