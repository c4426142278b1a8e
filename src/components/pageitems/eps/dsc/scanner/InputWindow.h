#pragma once

#include "components/pageitems/eps/dsc/scanner/DSCInput.h"
#include "sdk/support/DOSEPSBinaryHeader.h"

#include <string_view>
#include <vector>

namespace dsc {

/// The part of the input that has been read and not yet scanned.
class InputWindow {
public:
    /// Starts at the input's current position. `postScript` says where the trailer is looked for, and where the text
    /// ends; an empty section at 0 is unknown, and the text then runs to the end of the input.
    void Open(DSCInput& input, DOSEPSBinaryHeader::Section postScript);

    /// The unscanned text, good until the window next reads.
    std::string_view Text() const { return {fBuffer.data() + fBegin, fEnd - fBegin}; }
    void Consume(size_t count) { fBegin += count; }
    /// Lengthens the text. False at the end of the input, and for good once the text fills the whole window.
    bool ReadMore();

    /// Passes over bytes without reading them.
    void Skip(uint64_t count);
    /// Goes on at the line break before the last "%%Trailer" line, or where it stands when none lies ahead.
    void SearchTrailer();

private:
    static constexpr size_t kSize = 32768;

    uint64_t Position() const { return fInput->Tell() - Text().size(); }
    void Restart(uint64_t position);
    std::optional<uint64_t> FindLastTrailer(uint64_t from, uint64_t to);

    DSCInput* fInput = nullptr;
    DOSEPSBinaryHeader::Section fPostScript;
    std::vector<char> fBuffer = std::vector<char>(kSize);
    size_t fBegin = 0;
    size_t fEnd = 0;
    bool fExhausted = false;
};

} // namespace dsc
