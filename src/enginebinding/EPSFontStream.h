#pragma once

#include "sdk/engine/NEXClient.h"

#include <functional>

/// Passes the font data that the engine writes on to the print output.
class EPSFontStream final : public NEXClientSimpleStream {
public:
    /// Writes resource data to the print output and gives the answer of its dispatcher.
    using Output = std::function<int32_t(const uint8_t* bytes, uint32_t length)>;

    explicit EPSFontStream(Output output) : fOutput(std::move(output)) {}

    CNEXError Read(uint64_t&, uint8_t*, uint64_t) override { return CNEXError(kNEXStreamFailed); }
    CNEXError Write(const uint8_t* buffer, uint64_t length) override
    {
        constexpr int32_t kOutputFailed = 1;
        const bool failed = length > UINT32_MAX || fOutput(buffer, static_cast<uint32_t>(length)) == kOutputFailed;
        return failed ? CNEXError(kNEXStreamFailed) : CNEXError();
    }

private:
    const Output fOutput;
};
