/*
 * Runs calculator programs on a small stack machine. RunCalculator pushes the arguments, runs the
 * program and pops the results from last to first. Numbers, booleans and nested procedures go on
 * the stack, and operators take their operands from it. Undefined arithmetic shows up as a number
 * that is not finite, which Push refuses; the first failure clears a flag that stays cleared, so
 * it is enough to ask for it at the end.
 */
#include "host/graphics/Calculator.h"

#include "sdk/support/CheckedMath.h"

#include <array>
#include <numbers>

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr int32_t kStackLimit = 100;

// The procedure pointer is set just for a pushed procedure. It points into the program being run,
// which must outlive the machine.
struct Operand {
    /// Integers are held as reals too; only "not" has to tell a boolean from a number.
    double number;
    bool isBoolean;
    const TDXCalculatorProcedure* procedure;

    // Saturates to 32 bits but returns 64, so that dividing the lowest integer by -1 gives
    // 2147483648 instead of overflowing.
    int64_t Integer() const { return SaturatingCast<int32_t>(number); }
};

// Nothing means that the operator isn't unary. The logarithm of 0 or the root of -1 is returned as
// it comes, for Push to refuse.
std::optional<double> ApplyUnary(TDXOperator op, const Operand& operand)
{
    using enum TDXOperator;
    const double x = operand.number;
    // clang-format off
    switch (op) {
    case kAbs: return std::abs(x);
    case kCeiling: return std::ceil(x);
    case kCos: return std::cos(x * kRadiansPerDegree);
    case kCvi: case kTruncate: return std::trunc(x);
    case kCvr: return x;
    case kFloor: return std::floor(x);
    case kLn: return std::log(x);
    case kLog: return std::log10(x);
    case kNeg: return -x;
    // True becomes false, while the integer 5 becomes -6.
    case kNot: return operand.isBoolean ? 1 - x : double(~operand.Integer());
    // Halves go up: -2.5 gives -2, where std::round would give -3.
    case kRound: return std::floor(x + 0.5);
    case kSin: return std::sin(x * kRadiansPerDegree);
    case kSqrt: return std::sqrt(x);
    default: return std::nullopt;
    }
    // clang-format on
}

double Shifted(int64_t value, int64_t shift)
{
    // Shifting a 32-bit word by 32 or more is undefined in C++, so the answer is given here.
    if (std::abs(shift) > 31)
        return 0;
    // Unsigned, so zeros come in from the left: -1 shifted by -28 is 15.
    return int32_t(shift >= 0 ? uint32_t(value) << shift : uint32_t(value) >> -shift);
}

/// An undefined result is not a number.
Operand ApplyBinary(TDXOperator op, const Operand& left, const Operand& right)
{
    using enum TDXOperator;
    const double x = left.number, y = right.number;
    const int64_t i = left.Integer(), j = right.Integer();
    // clang-format off
    switch (op) {
    case kAdd: return {x + y};
    // Brings the angle into 0 to 360: -1 over 0 is -90 degrees and becomes 270.
    case kAtan: return {std::fmod(std::atan2(x, y) / kRadiansPerDegree + 360, 360)};
    case kBitshift: return {Shifted(i, j)};
    case kDiv: return {x / y};
    case kExp: return {std::pow(x, y)};
    case kIdiv: return {j ? double(i / j) : NAN};
    case kMod: return {j ? double(i % j) : NAN};
    case kMul: return {x * y};
    case kSub: return {x - y};
    case kAnd: return {double(i & j), left.isBoolean};
    case kOr: return {double(i | j), left.isBoolean};
    case kXor: return {double(i ^ j), left.isBoolean};
    case kEq: return {double(x == y), true};
    case kNe: return {double(x != y), true};
    case kGe: return {double(x >= y), true};
    case kGt: return {double(x > y), true};
    case kLe: return {double(x <= y), true};
    case kLt: return {double(x < y), true};
    default: return {NAN};
    }
    // clang-format on
}

/// After the first error nothing more runs.
class Machine {
public:
    bool Ok() const { return fOk; }

    void Push(Operand operand)
    {
        if (Require(fSize < kStackLimit && std::isfinite(operand.number)))
            fStack[fSize++] = operand;
    }
    // An empty stack yields a zero operand and the error flag, so callers needn't test before they
    // go on.
    Operand Pop() { return Require(fSize > 0) ? fStack[--fSize] : Operand{}; }

    void Run(const TDXCalculatorProcedure& procedure)
    {
        for (auto item = procedure.begin(); fOk && item != procedure.end(); ++item)
            std::visit([this](const auto& value) { Execute(value); }, item->value);
    }

private:
    bool Require(bool condition) { return fOk = fOk && condition; }

    void Execute(int32_t value) { Push({double(value)}); }
    void Execute(float value) { Push({value}); }
    void Execute(bool value) { Push({double(value), true}); }
    void Execute(const TDXCalculatorProcedure& procedure) { Push({0, false, &procedure}); }

    void Execute(TDXOperator op)
    {
        using enum TDXOperator;
        // Each operator takes at least one operand, so the top is popped before the choice.
        const Operand top = Pop();
        // clang-format off
        switch (op) {
        case kPop: return;
        case kDup: Push(top); return Push(top);
        case kExch: Push(top); return Roll(2, 1);
        case kCopy: return Copy(top.Integer());
        case kIndex: return Index(top.Integer());
        case kRoll: return Roll(Pop().Integer(), top.Integer());
        case kIf: return Choose(top, nullptr);
        // The top is the procedure for false, the next one that for true, and Choose then pops the
        // condition.
        case kIfelse: return Choose(Pop(), &top);
        default: return Calculate(op, top);
        }
        // clang-format on
    }

    void Calculate(TDXOperator op, const Operand& top)
    {
        // The second operand is popped only once the operator has proved not to be unary. It is
        // the left one.
        if (const std::optional<double> result = ApplyUnary(op, top))
            Push({*result, top.isBoolean});
        else
            Push(ApplyBinary(op, Pop(), top));
    }

    void Index(int64_t depth)
    {
        if (Require(depth >= 0 && depth < fSize))
            Push(fStack[fSize - 1 - depth]);
    }

    void Copy(int64_t count)
    {
        Require(count >= 0);
        // The depth stays the same because each push moves the stack up: with a b, depth 1 first
        // copies a, then b.
        for (int64_t i = 0; fOk && i < count; ++i)
            Index(count - 1);
    }

    void Roll(int64_t count, int64_t turns)
    {
        if (!Require(count >= 0 && count <= fSize) || count == 0)
            return;
        const auto end = fStack.begin() + fSize;
        // Brings the turns into 0 to count - 1. For a count of 3, -1 becomes 2 and a b c turns
        // into b c a.
        std::rotate(end - count, end - (turns % count + count) % count, end);
    }

    void Choose(const Operand& whenTrue, const Operand* whenFalse)
    {
        const Operand* chosen = Pop().number != 0 ? &whenTrue : whenFalse;
        // A procedure can hand itself on with "dup", so the number of calls has a limit.
        if (chosen && Require(chosen->procedure && ++fCalls <= kCallLimit))
            Run(*chosen->procedure);
    }

    static constexpr int32_t kCallLimit = 1000;

    std::array<Operand, kStackLimit> fStack;
    int32_t fSize = 0;
    int32_t fCalls = 0;
    bool fOk = true;
};

} // namespace

bool RunCalculator(const TDXCalculatorProcedure& program, std::span<const float> arguments, std::span<float> results)
{
    Machine machine;
    for (const float argument : arguments)
        machine.Push({argument});
    machine.Run(program);
    // The last result is on top. After an error Pop gives zeros, so the results are filled in even
    // when the answer is false.
    for (auto result = results.rbegin(); result != results.rend(); ++result)
        *result = float(machine.Pop().number);
    return machine.Ok();
}
