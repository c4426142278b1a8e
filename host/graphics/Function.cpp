/*
 * Checks, builds and evaluates functions given as sample grids, exponential curves or calculator
 * programs. The constructor rejects a definition whose sizes do not fit, and evaluation relies on
 * that to index its arrays without checks. Evaluate clamps the arguments, computes by the kind of
 * definition, then clamps the results. Linear and Sample go through the same constructor, so their
 * functions are checked as well.
 */
#include "host/graphics/Function.h"

#include "host/graphics/Calculator.h"
#include "host/graphics/GraphicsError.h"
#include "sdk/support/CheckedMath.h"

namespace {

float Clamped(float value, const TDXRange& range)
{
    // The comparison is false for NaN, which therefore becomes range.low. std::clamp would let it
    // through, and Interpolate would then turn it into a grid index.
    return value > range.low ? std::min(value, range.high) : range.low;
}

bool IsFull(const Function::Sampled& grid, size_t outputCount)
{
    // A 3 by 4 grid with 2 results needs 3 * 4 * 2 = 24 samples. A size of zero or less empties
    // the count for good, and an empty count equals no number of samples.
    std::optional<uint64_t> count = outputCount;
    for (const int32_t size : grid.sizes)
        count = count && size > 0 ? CheckedMultiply(*count, size) : std::nullopt;
    return count == grid.samples.size();
}

} // namespace

Function::Function(std::vector<TDXRange> domain, std::vector<TDXRange> range, Definition definition)
    : fDomain(std::move(domain)), fRange(std::move(range)), fDefinition(std::move(definition))
{
    if (!IsConsistent())
        throw GraphicsError("a function does not fit its domain and range");
}

bool Function::IsConsistent() const
{
    // The upper limits protect the arrays of kMaxComponents entries in Evaluate and Interpolate.
    if (fDomain.empty() || fRange.empty() || InputCount() > kMaxComponents || OutputCount() > kMaxComponents)
        return false;
    if (const auto* grid = std::get_if<Sampled>(&fDefinition))
        return grid->sizes.size() == fDomain.size() && IsFull(*grid, fRange.size());
    if (const auto* curve = std::get_if<Exponential>(&fDefinition))
        return InputCount() == 1 && curve->start.size() == fRange.size() && curve->end.size() == fRange.size();
    return true;
}

Ref<Function> Function::Linear(std::vector<float> start, std::vector<float> end)
{
    std::vector<TDXRange> range;
    // Each range covers 0 to 1 and widens to take in both ends, so that clamping never cuts the
    // run: from 0.2 to 3 the range is 0 to 3. If the lists differ in length, the range has the
    // shorter one and the constructor throws.
    for (size_t i = 0; i < std::min(start.size(), end.size()); ++i)
        range.push_back({std::min({start[i], end[i], 0.0f}), std::max({start[i], end[i], 1.0f})});
    return MakeRef<Function>(std::vector<TDXRange>(1), range, Exponential{std::move(start), std::move(end)});
}

Ref<Function> Function::Sample(std::vector<TDXRange> domain, std::vector<TDXRange> range, int32_t size,
                               const Formula& formula)
{
    constexpr double kMaxPlaces = 1 << 20;
    // Computed as a double, so that a huge power cannot overflow before it is tested. With a size
    // of 16, five arguments give 1048576 places, just within the limit, and six are refused. A
    // size below 2 would make the division by size - 1 below fail.
    const double places = std::pow(size, domain.size());
    if (size < 2 || places > kMaxPlaces)
        throw GraphicsError("a function has too many arguments to be sampled");

    Sampled grid{std::vector(domain.size(), size), std::vector<float>(size_t(places) * range.size())};
    std::vector<float> arguments(domain.size());
    for (size_t place = 0; place < size_t(places); ++place) {
        // Reads the place as digits in base `size`, lowest first, which is the order that
        // Interpolate expects. With a size of 3, place 5 has the digits 2 and 1, so the fractions
        // are 1 and 0.5.
        for (size_t i = 0, rest = place; i < domain.size(); ++i, rest /= size)
            arguments[i] = domain[i].At(float(rest % size) / float(size - 1));
        // The formula writes straight into the grid, so it must write no more than one value for
        // each result.
        formula(arguments.data(), grid.samples.data() + place * range.size());
    }
    return MakeRef<Function>(std::move(domain), std::move(range), std::move(grid));
}

TDXFunctionType Function::Type() const
{
    constexpr TDXFunctionType kTypes[] = {TDXFunctionType::kSampled, TDXFunctionType::kExponential,
                                          TDXFunctionType::kCalculator};
    // The table must keep the order of the alternatives in Definition.
    return kTypes[fDefinition.index()];
}

// Walks from the grid point below the arguments to the one above, along the axes in the order of their fractions.
// That reads one point for each argument, where weighing all the corners would double with each.
void Function::Interpolate(const Sampled& grid, const float* arguments, float* results) const
{
    struct Axis {
        float fraction;
        size_t stride;
    } axes[kMaxComponents];
    const float* corner = grid.samples.data();
    size_t stride = fRange.size();
    for (int32_t i = 0; i < InputCount(); stride *= grid.sizes[i++]) {
        const float position = fDomain[i].FractionOf(arguments[i]) * float(grid.sizes[i] - 1);
        // At the top of the domain the position is size - 1, so `below` is the last point. Its
        // fraction is set to 0, as there is no point above it.
        const int32_t below = std::min(int32_t(position), grid.sizes[i] - 1);
        corner += below * stride;
        axes[i] = {below + 1 < grid.sizes[i] ? position - float(below) : 0, stride};
    }
    std::sort(axes, axes + InputCount(), [](const Axis& a, const Axis& b) { return a.fraction > b.fraction; });

    std::copy_n(corner, OutputCount(), results);
    // With fractions of 0.7 and 0.2 the walk adds 0.7 of the step along the first axis, then 0.2
    // of the step along the second from there, which weighs the three points 0.3, 0.5 and 0.2. It
    // must stop at the first zero fraction: the rest are zero too, and their next points may lie
    // past the samples.
    for (int32_t i = 0; i < InputCount() && axes[i].fraction > 0; corner += axes[i++].stride) {
        for (int32_t j = 0; j < OutputCount(); ++j)
            results[j] += axes[i].fraction * (corner[axes[i].stride + j] - corner[j]);
    }
}

void Function::Evaluate(const float* arguments, float* results) const
{
    float held[kMaxComponents] = {};
    std::transform(arguments, arguments + InputCount(), fDomain.begin(), held, Clamped);

    if (const auto* grid = std::get_if<Sampled>(&fDefinition)) {
        Interpolate(*grid, held, results);
    } else if (const auto* curve = std::get_if<Exponential>(&fDefinition)) {
        const float fraction = std::pow(held[0], curve->exponent);
        for (int32_t i = 0; i < OutputCount(); ++i)
            results[i] = TDXRange{curve->start[i], curve->end[i]}.At(fraction);
    } else if (!RunCalculator(std::get<TDXCalculatorProcedure>(fDefinition), {held, fDomain.size()},
                              {results, fRange.size()})) {
        // A failed program may have written some results already, so all are reset. The clamp
        // below still applies, so a range of 0.5 to 1 turns these zeros into 0.5.
        std::fill_n(results, OutputCount(), 0);
    }
    std::transform(results, results + OutputCount(), fRange.begin(), results, Clamped);
}
