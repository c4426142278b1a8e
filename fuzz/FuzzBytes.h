// What the fuzz targets share: taking the fuzzer's bytes apart, and a running stand-in for the targets that need one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// The fuzzer's bytes, read from the front: a few choices, then pieces of data.
class FuzzBytes {
public:
    FuzzBytes(const uint8_t* data, size_t size) : fRest(reinterpret_cast<const char*>(data), size) {}

    /// The next byte, or 0 when there is none.
    uint8_t Byte()
    {
        if (fRest.empty())
            return 0;
        const auto byte = static_cast<uint8_t>(fRest.front());
        fRest.remove_prefix(1);
        return byte;
    }

    /// The bytes up to the next `separator`, which is dropped, or all that is left.
    std::string_view Piece(std::string_view separator = kSeparator)
    {
        const size_t end = fRest.find(separator);
        const std::string_view piece = fRest.substr(0, end);
        fRest.remove_prefix(end == std::string_view::npos ? fRest.size() : end + separator.size());
        return piece;
    }

    std::string_view Rest() const { return fRest; }

    /// Parts the pieces of inputs that hold several files. The seed corpus uses it too.
    static constexpr std::string_view kSeparator = "\n--8<--\n";

private:
    std::string_view fRest;
};

/// Starts the stand-in with the plug-in loaded, once for the whole run. A target that links `fuzz_host` has it started
/// before its first input.
void StartHostOnce();
