#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

class ColorSpace;
class PostScriptWriter;
class PSResInfo;

/// The fonts, procsets and inks of a job, which are known only when its pages have been written.
class JobResources {
public:
    /// Takes in all that the resource server of an EPS answers.
    void AddAnswersOf(const PSResInfo& server);
    void AddInksOf(const ColorSpace& space);
    /// The fonts that the server says its EPS needs and does not carry.
    static std::vector<std::string> UnsuppliedFonts(const PSResInfo& server);
    /// False when the job holds the font already.
    bool AddDownloadedFont(const std::string& name) { return fDownloadedFonts.insert(name).second; }

    /// Writes the header's comments that defer to the trailer, and those of the trailer.
    static void WritePromises(PostScriptWriter& out);
    void WriteComments(PostScriptWriter& out) const;

private:
    using Entries = std::set<std::string>;

    void AddFontsAndProcSets(const PSResInfo& server);
    void AddColors(const PSResInfo& server);

    Entries fDownloadedFonts;
    /// These hold the words of the comments.
    Entries fNeeded;
    Entries fSupplied;
    Entries fProcessColors;
    Entries fCustomColors;
    Entries fColorDefinitions;
};
