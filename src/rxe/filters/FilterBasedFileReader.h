#pragma once

#include "rxe/filters/RXEFilter.h"

namespace RXE {

/// Presents what a filter decodes as a file. Seeking forward decodes and discards; seeking back starts over.
class FilterBasedFileReader final : public RXEFileReader {
public:
    explicit FilterBasedFileReader(Ref<RXEFilter> filter) : fFilter(std::move(filter)) {}

    /// After a read or a seek that fell short, answers 0 until the next seek.
    size_t Read(std::span<uint8_t> buffer) override;
    void Seek(uint64_t position) override;
    uint64_t Tell() override { return fPosition; }
    void Close() override {}
    bool Reopen() override { return IsOpen(); }
    bool IsOpen() const override { return static_cast<bool>(fFilter); }
    std::string GetName() const override { return {}; }

private:
    size_t Advance(RXEDataSink& sink, size_t count);

    Ref<RXEFilter> fFilter;
    uint64_t fPosition = 0;
    /// The filter may have gone further than it answered, so only starting over gives a known position.
    bool fFellShort = false;
};

} // namespace RXE
