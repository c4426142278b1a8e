#pragma once

#include "tests/support/Files.h"
#include "tests/support/Picture.h"
#include "tests/support/Programs.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

/// A document, "doc.pwd", in a scratch folder of its own, and the pagewell command run there. Every run is a process of
/// its own, so what a test sees has been saved and opened again. Temporary files go to a folder that must stay empty.
class Pagewell {
public:
    using Words = std::vector<std::string>;

    /// `options` are those of `new`.
    explicit Pagewell(const Words& options = {});

    /// Runs `pagewell VERB doc.pwd ARGUMENTS`; the verb is the first word.
    ProgramResult Try(Words words, std::string_view input = {}) const;
    /// Runs the command with exactly these arguments.
    ProgramResult TryBare(const Words& words, std::string_view input = {}) const;
    /// As `Try`; answers standard output without its last line end, and throws when the command fails.
    std::string Run(const Words& words, std::string_view input = {}) const;
    /// Whether the verb ends with that status and message, and leaves the document as it was.
    testing::AssertionResult Refuses(const Words& words, int status, const std::string& message,
                                     std::string_view input = {}) const;

    nlohmann::json Info() const;
    /// The entry of `info` for an ID; null when there is none.
    nlohmann::json Item(const std::string& id) const;
    Picture Render(Words options = {}) const;

    std::string DocumentPath() const { return folder.Path("doc.pwd"); }
    /// Runs SQL on the saved document, as only damage to the file can change it; answers the first column of each row
    /// that it selects, and throws when it fails.
    std::vector<std::string> RunSQL(const std::string& sql) const;

    ScratchFolder folder;
};
