/*
 * Adds a named CMYK swatch to the document, as a spot or a process ink. Run checks the values and
 * the name before it builds the definition, so bad arguments leave the document unchanged.
 */
#include "app/Verb.h"
#include "sdk/swatches/ISwatchUtils.h"

#include <algorithm>

namespace {

class Swatch final : public Verb {
public:
    void Declare(Usage& usage) override
    {
        usage.Positional("NAME", "The swatch's name", fName);
        usage.Add("--cmyk", "C,M,Y,K", "Its colour, each value from 0 to 1", fValues, Usage::kRequired);
        usage.Flag("--spot", "Print it with an ink of its own", fSpot);
    }

    void Run(VerbContext& context) override
    {
        // Both ends are allowed, and NaN fails both comparisons. Percentages are refused:
        // 0,100,0,0 fails at 100.
        const auto isShare = [](XoReal value) { return value >= 0 && value <= 1; };
        if (fValues.size() != 4 || !std::all_of(fValues.begin(), fValues.end(), isShare))
            throw UsageError("--cmyk takes four values from 0 to 1");
        if (fName.empty())
            throw UsageError("a swatch needs a name");
        const SwatchDefinition swatch{
            {XoString::Plain(fName)}, {kCMYKSpace, fValues}, {fSpot ? InkTraits::kSpot : InkTraits::kProcess}};
        // A false result is reported as a name already taken.
        if (!UtilsBoss::QueryUtils<ISwatchUtils>()->AddSwatch(context.GetDataBase(), swatch))
            throw HostError("There is a swatch named \"" + fName + "\" already.");
    }

private:
    std::string fName;
    std::vector<XoReal> fValues;
    bool fSpot = false;
};

const VerbRow kRow = VerbRow::Of<Swatch>("swatch", VerbRow::kEdits, "Adds a swatch");

} // namespace
