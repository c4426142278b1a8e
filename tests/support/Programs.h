#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ProgramResult {
    /// The exit status, or 128 plus the signal that ended the program.
    int status = 0;
    std::string out;
    std::string err;
};

/// Runs a program found on PATH, without a shell, in `folder` when one is given.
ProgramResult RunProgram(const std::vector<std::string>& arguments, std::string_view input = {},
                         const std::string& folder = {});

/// What a program writes to standard output; throws with its errors when it fails.
std::string OutputOf(const std::vector<std::string>& arguments, std::string_view input = {},
                     const std::string& folder = {});

/// The samples of a JPEG as djpeg decodes them, without the header of its picture.
std::string DecodedByDjpeg(const std::string& jpeg);
