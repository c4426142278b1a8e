#include "tests/support/PrintedDocument.h"
#include "tests/support/SampleEPS.h"

#include <fmt/format.h>

using testing::HasSubstr;

// A custom colour of the EPS whose swatch is named after a process plate marks that plate, though its own values
// (all 0 here) and the EPS's process colours (black only) would not.
TEST(PrintPlateMarks, ACustomColourNamedForAProcessPlateMarksThatPlate)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Cyan", "Black Cyan"},
        {"Magenta", "Black Magenta"},
        {"Yellow", "Black Yellow"},
        {"Gold", "Black"},
    };
    for (const auto& [name, plates] : cases) {
        const PrintedDocument document;
        document.Place("ink.eps", MakeEPS("0 0 0 1 setcmykcolor 0 0 50 50 rectfill", "0 0 100 100",
                                          fmt::format("%%DocumentProcessColors: Black\n%%DocumentCustomColors: ({0})\n"
                                                      "%%CMYKCustomColor: 0 0 0 0 ({0})\n",
                                                      name)));
        EXPECT_THAT(document.Job(), HasSubstr(fmt::format("%%Trailer\n%%DocumentNeededResources: \n"
                                                          "%%DocumentSuppliedResources: \n"
                                                          "%%DocumentProcessColors: {}\n",
                                                          plates)))
            << name;
    }
}
