/*
 * Places files in a document, prints it to a PostScript job and has Ghostscript draw that job, so
 * that tests can look at its pixels.
 */
#include "tests/support/PrintedDocument.h"

std::string PrintedDocument::Place(const std::string& name, std::string_view bytes, Words options) const
{
    folder.Write(name, bytes);
    options.insert(options.begin(), {"place", name});
    return Run(options);
}

std::string PrintedDocument::Job(Words options) const
{
    options.insert(options.begin(), {"print", "-o", "job.ps"});
    Run(options);
    return ReadFile(JobPath());
}

Picture PrintedDocument::Proof(const Words& options, int oversampling) const
{
    return ProofOf(Job(options), oversampling);
}

Picture PrintedDocument::ProofOf(const std::string& job, int oversampling) const
{
    // The job must leave the operand stack empty and the dictionary stack at its first depth;
    // otherwise the undefined name `unbalanced` raises a PostScript error.
    const std::string checked =
        "%!\n/dicts countdictstack def\n" + job + "count 0 ne countdictstack dicts ne or {unbalanced} if\n";
    return DrawWithGhostscript(folder.Write("checked.ps", checked), 72, oversampling, {"-dUseFastColor"});
}

int PrintedDocument::Gray(const std::string& plate, int x, int y, Words options) const
{
    options.insert(options.end(), {"--plate", plate});
    const Pixel pixel = Proof(options).At(x, y);
    EXPECT_EQ(pixel, (Pixel{pixel.red, pixel.red, pixel.red})) << plate;
    return pixel.red;
}

size_t CountOf(std::string_view text, std::string_view part)
{
    size_t count = 0;
    // Moves on by one character, so overlapping matches count: "aa" occurs 3 times in "aaaa".
    for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
