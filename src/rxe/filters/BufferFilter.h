#pragma once

#include "rxe/filters/RXEFilter.h"

namespace RXE {

/// The base of the text filters: reads the source and writes to the sink in blocks.
/// Once the data have ended or failed, nothing more is decoded until `Reset`.
class BufferFilter : public FileFilter {
public:
    using FileFilter::FileFilter;

    bool Reset() override;
    size_t Decode(RXEDataSink& sink, size_t count) override;

    /// Whether decoding stopped at text outside the encoding, or at a sink that refused its bytes.
    bool HasFailed() const { return fState == State::kFailed; }

protected:
    enum class State { kReading, kEnded, kFailed };
    static constexpr int kEndOfInput = -1;

    /// Fills the block and answers the count, which is short only where the data end or fail.
    virtual size_t DecodeBlock(std::span<uint8_t> block) = 0;

    /// The next character that is not white space, or `kEndOfInput`.
    int NextCharacter()
    {
        while (fNext != fEnd || Fill()) {
            const uint8_t character = *fNext++;
            if (character > ' ' || (character != ' ' && character != '\t' && character != '\r' && character != '\n'))
                return character;
        }
        return kEndOfInput;
    }

    State fState = State::kReading;

private:
    bool Fill();

    std::vector<uint8_t> fInput;
    const uint8_t* fNext = nullptr;
    const uint8_t* fEnd = nullptr;
    std::vector<uint8_t> fOutput;
};

} // namespace RXE
