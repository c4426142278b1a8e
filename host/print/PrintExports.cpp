/*
 * Serves calls for OPI records, printer descriptions and font downloads through tables of
 * procedures that are exported to a binder. The procedures are small lambdas that make the objects
 * defined here or read from them. Fonts go out as Type 1 programs, either at once or through a
 * generator that writes on its first download.
 */
#include "host/graphics/binder/EngineStream.h"
#include "host/graphics/binder/Serve.h"
#include "host/print/OPIObject.h"
#include "host/print/Type1Program.h"

#include <fstream>
#include <set>

namespace {

/// The options that a PPD file lists, from lines such as "*Font Courier/Typewriter: Standard".
struct PrinterDescription final : EngineObject {
    explicit PrinterDescription(const std::string& path)
    {
        std::ifstream file(path);
        // The text before the first slash or colon is the key, so the sample line gives "*Font
        // Courier", the form that HasOption puts together. Lines with neither are kept whole, and
        // a file that cannot be opened leaves the set empty.
        for (std::string line; std::getline(file, line);)
            options.insert(line.substr(0, line.find_first_of("/:")));
    }

    std::set<std::string> options;
};

void WriteFont(const Font& font, std::string_view name, bool binary, EngineStream& stream)
{
    const std::string program = MakeType1Program(font, name, binary);
    stream.Write({reinterpret_cast<const uint8_t*>(program.data()), program.size()});
}

class FontGenerator final : public EngineObject {
public:
    FontGenerator(Font& font, EngineStream& stream, std::string name, bool binary)
        : fFont(&font), fStream(&stream), fName(std::move(name)), fIsBinary(binary)
    {
    }

    void Download()
    {
        // Taking the font out of the member makes a second call write nothing, and lets go of the
        // font once it is written.
        if (const Ref<Font> unwritten = std::exchange(fFont, {}))
            WriteFont(*unwritten, fName, fIsBinary, *fStream);
    }

private:
    Ref<Font> fFont;
    const Ref<EngineStream> fStream;
    const std::string fName;
    const bool fIsBinary;
};

void ExportFontGenerator(Binder& binder)
{
    GYPSFontGeneratorProcs procs;
    // A font whose outlines cannot all be read would print holes in its text, so it makes no generator.
    Serve(procs.NewPSFontGenerator, [](Font& font, EngineStream& stream, const std::string& name, bool binary) {
        return font.ReadsEveryGlyph() ? MakeRef<FontGenerator>(font, stream, name, binary) : Ref<FontGenerator>();
    });
    Serve(procs.DownloadIncr, [](FontGenerator& generator) { generator.Download(); });
    Serve(procs.StreamFont, [](Font& font, EngineStream& stream) { WriteFont(font, font.Name(), false, stream); });
    // Every font leaves as Type 1, which no interpreter needs help with.
    Serve(procs.StreamProcSet, [](GYProcSet, EngineStream&) {});
    binder.Export(procs);
}

const BinderExports kExports([](Binder& binder) {
    TDXOPIProcs opi;
    Serve(opi.NewOPIV4, [](const TDXOPIRecord& record) { return MakeRef<OPIObject>(record); });
    Serve(opi.GetFileName, [](OPIObject& object) { return object.record.fileName; });
    binder.Export(opi);

    TDXPPDFactoryProcs printers;
    Serve(printers.NewPPD, [](const std::string& path) { return MakeRef<PrinterDescription>(path); });
    Serve(printers.HasOption, [](PrinterDescription& printer, const std::string& keyword, const std::string& option) {
        // The match is exact, in case and with one space between keyword and option.
        return printer.options.contains('*' + keyword + ' ' + option);
    });
    binder.Export(printers);

    ExportFontGenerator(binder);
});

} // namespace
