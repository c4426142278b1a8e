#pragma once

#include "tests/support/Pagewell.h"

/// A document that is printed, with Ghostscript as the printer.
class PrintedDocument : public Pagewell {
public:
    explicit PrintedDocument(const std::string& size = "100x100", const std::string& pages = "1")
        : Pagewell({"--size", size, "--pages", pages})
    {
    }

    /// Writes a file into the folder and places it; answers the item's ID.
    std::string Place(const std::string& name, std::string_view bytes, Words options = {}) const;
    /// The job that `print` writes with the options.
    std::string Job(Words options = {}) const;
    /// The first page of that job in exact device colours. Throws unless the job leaves both stacks as it found them.
    Picture Proof(const Words& options = {}, int oversampling = 1) const;
    /// As `Proof`, of a job that is given.
    Picture ProofOf(const std::string& job, int oversampling = 1) const;
    /// The gray of a plate at one place.
    int Gray(const std::string& plate, int x, int y, Words options = {}) const;

    std::string JobPath() const { return folder.Path("job.ps"); }
};

/// How often `part` stands in `text`.
size_t CountOf(std::string_view text, std::string_view part);
