/*
 * Publishes colour spaces, lists of them, profiles and functions to plug-ins, by filling tables of
 * procedures with small lambdas over the engine's own classes. When the binder is first used,
 * `kExports` runs the five exporters, and each hands its filled tables to the binder. The space
 * factories also settle what happens when a caller gives no usable alternate space: inks then fall
 * back to device CMYK or to gray.
 */
#include "host/graphics/ColorSpace.h"
#include "host/graphics/binder/EngineList.h"
#include "host/graphics/binder/Serve.h"
#include "sdk/engine/TDXColorProcs.h"

namespace {

/// An ink that is known by its CMYK values has a CMYK alternate, whatever space the caller proposes.
Ref<ColorSpace> SeparationOfCMYK(const char* ink, ColorSpace* alternate, const std::array<float, 4>& cmyk)
{
    // The four ink values mean something only in a space of four CMYK components. A null alternate
    // or one of another family, such as RGB, is therefore dropped for the engine's own CMYK, while
    // a CMYK one given by the caller is kept.
    const bool isCMYK = alternate && alternate->Family() == TDXColorFamily::kCMYK;
    return ColorSpace::Separation(ink, isCMYK ? Ref(alternate) : ColorSpace::CMYK(),
                                  std::vector<float>(cmyk.begin(), cmyk.end()));
}

/// The tint transform into gray of inks whose look is unknown: together they darken the paper.
Ref<Function> AsBlackInks(size_t count)
{
    // A stack program in the manner of a PostScript calculator function: it starts with one tint
    // per ink on the stack and must leave a single gray value.
    TDXCalculatorProcedure program;
    // Adding up n tints takes n - 1 additions, so one ink needs none and three need two.
    for (size_t ink = 1; ink < count; ++ink)
        program.push_back({TDXOperator::kAdd});
    // Turns the sum of the tints into gray, where 1 is white. Tints of 0.3 and 0.4 add up to 0.7;
    // pushing 1 gives 0.7 1, the exchange gives 1 0.7, and the subtraction leaves 0.3. Without the
    // exchange the result would be -0.3.
    program.insert(program.end(), {{1.0f}, {TDXOperator::kExch}, {TDXOperator::kSub}});
    // One input range for each ink and one output range for the gray, to match what the program
    // takes and leaves.
    return MakeRef<Function>(std::vector<TDXRange>(count), std::vector<TDXRange>(1), program);
}

void ServeSpaceFactories(TDXColorSpaceProcs& procs)
{
    Serve(procs.NewBaseColorSpace, [](TDXColorFamily family) { return ColorSpace::Device(family); });
    Serve(procs.NewCalColorSpace, [](ColorProfile& profile) { return ColorSpace::Calibrated(&profile); });
    Serve(procs.NewSeparationColorSpace, [](const char* ink, ColorSpace* alternate, const std::array<float, 4>& cmyk) {
        return SeparationOfCMYK(ink, alternate, cmyk);
    });
    Serve(procs.NewSeparation2ColorSpace, [](const char* ink, ColorSpace* alternate, Function* tints) {
        // A tint transform yields components of the alternate space, so without an alternate the
        // caller's `tints` has no use and is passed over for the gray one.
        return alternate ? ColorSpace::Separation(ink, alternate, Ref(tints))
                         : ColorSpace::Separation(ink, ColorSpace::Gray(), AsBlackInks(1));
    });
    Serve(procs.NewDeviceNColorSpace, [](std::span<const char* const> names, ColorSpace* alternate, Function* tints) {
        // Copies the names into strings, so that nothing here depends on how long the caller keeps
        // its array.
        const std::vector<std::string> inks(names.begin(), names.end());
        // The fallback transform must have as many inputs as there are names, hence the count
        // passed to `AsBlackInks`.
        return alternate ? ColorSpace::DeviceN(inks, alternate, tints)
                         : ColorSpace::DeviceN(inks, ColorSpace::Gray(), AsBlackInks(inks.size()));
    });
    Serve(procs.NewNChannelColorSpace, [](EngineList<ColorSpace>& list) { return ColorSpace::NChannel(list.items); });
}

void ExportSpaces(Binder& binder)
{
    TDXColorSpaceProcs procs;
    ServeSpaceFactories(procs);
    Serve(procs.GetFamily, [](ColorSpace& space) { return space.Family(); });
    // A space that is built on no other answers its own family, so the caller gets a usable family
    // in either case.
    Serve(procs.GetBaseFamily,
          [](ColorSpace& space) { return space.Base() ? space.Base()->Family() : space.Family(); });
    Serve(procs.NumComponents, [](ColorSpace& space) { return space.ComponentCount(); });
    Serve(procs.GetProfile, [](ColorSpace& space) { return space.Profile(); });
    Serve(procs.GetTintTransform, [](ColorSpace& space) { return space.TintTransform(); });
    binder.Export(procs);
}

void ExportSpaceLists(Binder& binder)
{
    using List = EngineList<ColorSpace>;
    TDXColorSpaceListProcs procs;
    Serve(procs.NewColorSpaceList, [](ColorSpace* first) {
        const auto list = MakeRef<List>();
        // A null first space is allowed and gives an empty list, to be filled through
        // `AddColorSpace`.
        if (first)
            list->items.push_back(first);
        return list;
    });
    // The list takes a reference of its own, so the caller may release the space afterwards. The
    // same space may be added twice and then counts twice.
    Serve(procs.AddColorSpace, [](List& list, ColorSpace& space) { list.items.push_back(&space); });
    Serve(procs.GetNumColorSpaces, [](List& list) { return list.items.size(); });
    // Indices start at 0. `at` throws for an index past the end, where plain indexing would read
    // beyond the vector: with two spaces, 0 and 1 are good and 2 throws.
    Serve(procs.GetNthColorSpace, [](List& list, size_t index) { return list.items.at(index); });
    binder.Export(procs);
}

/// The graphics engine and the colour engine share one class of profile.
void ExportProfiles(Binder& binder)
{
    // Converting between the two engines' profiles hands back the object that came in, with one
    // more reference and no copy, so both sides see the same profile.
    constexpr auto kSameProfile = [](ColorProfile& profile) { return Ref(&profile); };
    TDXColorProfileProcs procs;
    Serve(procs.NewICCProfileV2, kSameProfile);
    Serve(procs.GetICCProfile, kSameProfile);
    Serve(procs.GetColorSpaceFamily, [](ColorProfile& profile) { return profile.Family(); });
    Serve(procs.GetData, [](ColorProfile& profile) { return profile.Bytes(); });
    binder.Export(procs);
}

void ExportColorEngine(Binder& binder)
{
    OKTProcs procs;
    ServeCounting(procs);
    Serve(procs.MakeBufferProfile, [](std::span<const uint8_t> bytes) {
        return ColorProfile::FromBytes({bytes.begin(), bytes.end()});
    });
    // Lab D50 is the one code that is served; any other answers null, which the caller has to
    // check for.
    Serve(procs.ProfileFromCode, [](OKTProfileCode code) {
        return code == kOKTLabD50Profile ? ColorProfile::Default(TDXColorFamily::kLab) : nullptr;
    });
    Serve(procs.ProfileID, [](ColorProfile& profile) { return profile.ID(); });
    Serve(procs.ProfileDescription, [](ColorProfile& profile) { return profile.Description(); });
    Serve(procs.ExtractCSA, [](ColorProfile& profile) { return profile.PostScriptColorSpace(); });
    binder.Export(procs);
}

void ExportFunctions(Binder& binder)
{
    TDXFunctionProcs procs;
    Serve(procs.GetDimIn, [](Function& function) { return function.InputCount(); });
    Serve(procs.GetDimOut, [](Function& function) { return function.OutputCount(); });
    Serve(procs.GetType, [](Function& function) { return function.Type(); });
    // `std::get` throws when the definition is of another kind than a calculator procedure, so a
    // caller should look at `GetType` first.
    Serve(procs.GetPCFunctionData,
          [](Function& function) { return std::get<TDXCalculatorProcedure>(function.GetDefinition()); });
    binder.Export(procs);

    TDXFunctionListProcs lists;
    Serve(lists.NewFunctionList, [] { return MakeRef<EngineList<Function>>(); });
    Serve(lists.AddFunction, [](EngineList<Function>& list, Function& function) { list.items.push_back(&function); });
    binder.Export(lists);
}

// The lambda captures nothing, which is what lets it convert to the plain function pointer that
// `BinderExports` stores.
const BinderExports kExports([](Binder& binder) {
    for (const auto exportTables : {ExportSpaces, ExportSpaceLists, ExportProfiles, ExportColorEngine, ExportFunctions})
        exportTables(binder);
});

} // namespace
