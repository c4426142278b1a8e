/*
 * Gathers the fonts, procsets and inks of a job while its pages are written, and turns them into
 * the structuring comments of header and trailer. The answers of EPS resource servers and the inks
 * of colour spaces go into sorted sets, mostly as text already quoted for a comment, so repeats
 * fall away and the output order is stable. `WritePromises` defers four keywords to the trailer.
 * `WriteComments` writes the same four with their values, so it has to come after the last
 * addition.
 */
#include "host/print/JobResources.h"

#include "host/graphics/binder/PSResInfo.h"
#include "host/print/Plate.h"
#include "host/print/PostScriptWriter.h"

namespace {

using Question = PSResInfo::Question;

constexpr char kNeededKeyword[] = "%%DocumentNeededResources:";
constexpr char kSuppliedKeyword[] = "%%DocumentSuppliedResources:";
constexpr char kProcessColorsKeyword[] = "%%DocumentProcessColors:";
constexpr char kCustomColorsKeyword[] = "%%DocumentCustomColors:";

/// Asks for one index after another, and calls `take` with each name and the further answers.
template <class... Details, class Take>
void ForEachAnswer(const PSResInfo& server, bool (*Question::*question)(void*, int32_t, TDXResourceName*, Details*...),
                   Take take)
{
    // The lambda is called at once with value-initialised answers, which gives each type in
    // `Details` a variable that `Ask` can fill through its address. The loop ends at the first
    // index for which `Ask` returns false.
    [&](Details... details) {
        TDXResourceName name;
        for (int32_t index = 0; server.Ask(question, index, &name, &details...); ++index)
            take(name.GetText(), details...);
    }(Details()...);
}

std::set<std::string> ListResources(const PSResInfo& server, decltype(&Question::fontNeeded) fonts,
                                    decltype(&Question::procNeeded) procSets)
{
    std::set<std::string> entries;
    ForEachAnswer(server, fonts, [&](const char* name) { entries.insert("font " + DSCText(name)); });
    ForEachAnswer(server, procSets, [&](const char* name, float version, uint16_t revision) {
        // A set named `My Set` with version 1.5 and revision 2 becomes `procset (My Set) 1.5 2`.
        entries.insert(fmt::format("procset {} {} {}", DSCText(name), PSNumbers({version}), revision));
    });
    return entries;
}

std::string DefineColor(const char* keyword, std::span<const uint8_t> color, const char* name)
{
    std::string line = keyword;
    // Bytes are scaled to the range 0 to 1 with three significant digits: 255 gives 1, and 128
    // gives 0.502.
    for (const uint8_t component : color)
        line += fmt::format(" {:.3g}", component / 255.0);
    return line + ' ' + PSString(name);
}

} // namespace

void JobResources::AddAnswersOf(const PSResInfo& server)
{
    AddFontsAndProcSets(server);
    AddColors(server);
}

// What an EPS supplies lasts only as long as the EPS, so another may still need it.
void JobResources::AddFontsAndProcSets(const PSResInfo& server)
{
    Entries supplied = ListResources(server, &Question::fontSupplied, &Question::procSupplied);
    for (const std::string& entry : ListResources(server, &Question::fontNeeded, &Question::procNeeded)) {
        if (!supplied.contains(entry))
            fNeeded.insert(entry);
    }
    // `merge` moves entries out of `supplied`, so it has to follow the loop that searches them.
    fSupplied.merge(supplied);
}

void JobResources::AddColors(const PSResInfo& server)
{
    std::array<bool, kProcessColorants.size()> used{};
    // The flags follow the order of `kProcessColorants`. They start as false, so a server that
    // leaves them alone adds no ink.
    server.Ask(&Question::processColorsUsed, used[0], used[1], used[2], used[3]);
    for (size_t index = 0; index < used.size(); ++index) {
        if (used[index])
            fProcessColors.emplace(kProcessColorants[index]);
    }

    // The `auto...` takes whatever further answers a question has, since only the name counts
    // here.
    const auto addName = [&](const char* name, auto...) { fCustomColors.insert(PSString(name)); };
    ForEachAnswer(server, &Question::ink, addName);
    ForEachAnswer(server, &Question::nInk, addName);
    ForEachAnswer(server, &Question::cmykCustomColor, [&](const char* name, const TDXResourceColor& color) {
        addName(name);
        fColorDefinitions.insert(DefineColor("%%CMYKCustomColor:", color, name));
    });
    ForEachAnswer(server, &Question::rgbColor, [&](const char* name, const TDXResourceColor& color) {
        addName(name);
        // The first component of the shared colour type is no part of an RGB colour and is left
        // out.
        fColorDefinitions.insert(DefineColor("%%RGBCustomColor:", std::span(color).subspan(1), name));
    });
    ForEachAnswer(server, &Question::cmykProcessColor, [&](const char* name, const TDXResourceColor& color) {
        fColorDefinitions.insert(DefineColor("%%CMYKProcessColor:", color, name));
    });
}

std::vector<std::string> JobResources::UnsuppliedFonts(const PSResInfo& server)
{
    std::set<std::string> supplied;
    ForEachAnswer(server, &Question::fontSupplied, [&](const char* name) { supplied.insert(name); });
    std::vector<std::string> fonts;
    ForEachAnswer(server, &Question::fontNeeded, [&](const char* name) {
        // Names stay as the server gives them, unquoted and in its order, because the caller looks
        // up fonts by them.
        if (!supplied.contains(name) && std::find(fonts.begin(), fonts.end(), name) == fonts.end())
            fonts.emplace_back(name);
    });
    return fonts;
}

void JobResources::AddInksOf(const ColorSpace& space)
{
    // Gray prints with the last process colorant alone, black. Any other space with a process part
    // counts as using all the process inks, whatever values are painted in it.
    if (space.Family() == TDXColorFamily::kGray)
        fProcessColors.emplace(kProcessColorants.back());
    else if (space.ProcessPart())
        fProcessColors.insert(kProcessColorants.begin(), kProcessColorants.end());
    for (const std::string& ink : space.Inks()) {
        // `All` and `None` fail this test, so neither is listed as a custom colour.
        if (IsSpotColorant(ink))
            fCustomColors.insert(PSString(ink));
        else if (FindProcessPlate(ink))
            fProcessColors.emplace(ColorantOf(ink));
    }
}

void JobResources::WritePromises(PostScriptWriter& out)
{
    for (const char* keyword : {kNeededKeyword, kSuppliedKeyword, kProcessColorsKeyword, kCustomColorsKeyword})
        out.Line("{} (atend)", keyword);
}

void JobResources::WriteComments(PostScriptWriter& out) const
{
    // What the job has downloaded, it supplies.
    Entries needed, supplied = fSupplied;
    for (const std::string& entry : fNeeded) {
        // Downloaded names are held unquoted, so each is put into the form of an entry before it
        // is compared.
        const bool isDownloaded =
            entry.starts_with("font ") &&
            std::any_of(fDownloadedFonts.begin(), fDownloadedFonts.end(),
                        [&](const std::string& font) { return entry == "font " + DSCText(font); });
        (isDownloaded ? supplied : needed).insert(entry);
    }
    // Entries that can hold spaces go one to a line, continued with `%%+`: `font A` and `font B`
    // give `%%DocumentNeededResources: font A` and then `%%+ font B`.
    out.Line("{} {}", kNeededKeyword, fmt::join(needed, "\n%%+ "));
    out.Line("{} {}", kSuppliedKeyword, fmt::join(supplied, "\n%%+ "));
    out.Line("{} {}", kProcessColorsKeyword, fmt::join(fProcessColors, " "));
    out.Line("{} {}", kCustomColorsKeyword, fmt::join(fCustomColors, "\n%%+ "));
    for (const std::string& definition : fColorDefinitions)
        out.Line("{}", definition);
}
