/*
 * Writes the open document as a PostScript job, either as a whole or as the plate of one ink. The
 * options become print settings, and these decide which files the job will read. The output is
 * checked against that list before it is registered, then missing files are confirmed, and the job
 * is written last.
 */
#include "app/Verb.h"
#include "host/print/PrintJob.h"

namespace {

class Print final : public Verb {
public:
    void Declare(Usage& usage) override
    {
        DeclareOutput(usage, "OUT.ps", "The PostScript job to write; none of the files that it reads", fOutput);
        usage.Add("--plate", "NAME",
                  "Prints one of the document's inks as gray: \"Process Cyan\", or a spot's name, in any case", fPlate);
        usage.Choice("--opi", "Keeps OPI proxies (the default), replaces them, or leaves linked EPS files out", fOPI,
                     {{"keep", OPI::kKeep}, {"replace", OPI::kReplace}, {"omit", OPI::kOmit}});
        usage.Flag("--hex", "Writes fonts and replaced images in hexadecimal", fHex);
        usage.Flag("--downsample", "Reduces images to 72 pixels to the inch", fDownSample);
    }

    void Run(VerbContext& context) override
    {
        // An absent option means no separation, while an empty name is a mistake; the optional
        // keeps the two apart.
        if (fPlate && fPlate->empty())
            throw UsageError("--plate needs the name of an ink");
        PrintSettings settings;
        settings.fontDownload = PrintSettings::FontDownload::kComplete;
        settings.hexData = fHex;
        settings.replacesOPIImages = fOPI == OPI::kReplace;
        settings.omitsEPS = fOPI == OPI::kOmit;
        if (fDownSample)
            settings.imageData = PrintSettings::ImageData::kDownSampled;
        if (fPlate) {
            settings.separation = PrintSettings::Separation::kPlates;
            // The settings get the document's spelling of the name, so the user's use of capitals
            // does not reach the job.
            settings.plateName = FindInk(context.GetDocument(), *fPlate);
        }
        // Needs the finished settings, since the list of files is made from them.
        const std::vector<JobFile> read = ListJobFiles(context.GetDocument(), settings);
        RefuseOutputThatIsRead(read, fOutput, "which the job reads");
        // What is asked comes after all that can be refused.
        const PWFile file = context.AddOutput(fOutput);
        // A refusal ends the verb before the job is written.
        if (!ConfirmMissingJobFiles(context.GetDocument(), read))
            return;
        // From here on, errors concern the output.
        context.SetSubject(fOutput);
        PrintDocument(context.GetDocument(), settings, file);
    }

private:
    /// The document's own name of the ink.
    static XoString FindInk(const Document& document, const std::string& name)
    {
        const std::vector<XoString> inks = ListPlateInks(document);
        if (const std::optional<XoString> ink = FindPlateInk(inks, XoString::Plain(name)))
            return *ink;
        // The message quotes the inks that could have been chosen, as in "Process Cyan", "Process
        // Black".
        std::string list;
        for (const XoString& ink : inks)
            list += (list.empty() ? "" : ", ") + ('"' + ink.GetUTF8String() + '"');
        throw UsageError("the document has no ink \"" + XoString::Plain(name).GetUTF8String() +
                         "\" to print: its inks are " + list);
    }

    enum class OPI { kKeep, kReplace, kOmit };

    PWFile fOutput;
    std::optional<std::string> fPlate;
    OPI fOPI = OPI::kKeep;
    bool fHex = false;
    bool fDownSample = false;
};

const VerbRow kRow = VerbRow::Of<Print>("print", VerbRow::kReads, "Writes the document as a PostScript job");

} // namespace
