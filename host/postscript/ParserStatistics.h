#pragma once

#include <atomic>
#include <cstdint>

/// How much work the parsing library has done in this process.
struct ParserStatistics {
    std::atomic<uint64_t> interpreterRuns = 0;
    /// Parses that drew; reading comments alone does not count.
    std::atomic<uint64_t> parses = 0;
};

ParserStatistics& GetParserStatistics();
