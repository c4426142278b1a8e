#pragma once

#include "host/graphics/EngineObject.h"
#include "sdk/engine/EngineTypes.h"

#include <functional>

/// The most components that a colour, and so the most arguments or results that a function, may have.
inline constexpr int32_t kMaxComponents = 32;

/// A tint transform or the colours of a shading. It never changes.
class Function : public EngineObject {
public:
    /// Results on a grid over the domain, the first argument varying fastest; linear between them.
    struct Sampled {
        std::vector<int32_t> sizes;
        std::vector<float> samples;
    };
    /// start + x^exponent (end - start), of one argument.
    struct Exponential {
        std::vector<float> start;
        std::vector<float> end;
        float exponent = 1;
    };
    using Definition = std::variant<Sampled, Exponential, TDXCalculatorProcedure>;
    using Formula = std::function<void(const float* arguments, float* results)>;

    /// Throws when the definition does not fit the numbers of arguments and results.
    Function(std::vector<TDXRange> domain, std::vector<TDXRange> range, Definition definition);
    /// The straight run from `start` at 0 to `end` at 1.
    static Ref<Function> Linear(std::vector<float> start, std::vector<float> end);
    /// Samples the formula at `size` places along each argument.
    static Ref<Function> Sample(std::vector<TDXRange> domain, std::vector<TDXRange> range, int32_t size,
                                const Formula& formula);

    TDXFunctionType Type() const;
    int32_t InputCount() const { return int32_t(fDomain.size()); }
    int32_t OutputCount() const { return int32_t(fRange.size()); }
    const std::vector<TDXRange>& Domain() const { return fDomain; }
    const std::vector<TDXRange>& Range() const { return fRange; }
    const Definition& GetDefinition() const { return fDefinition; }

    /// Arguments are held to the domain and results to the range. A program that fails gives zeros.
    void Evaluate(const float* arguments, float* results) const;

private:
    bool IsConsistent() const;
    void Interpolate(const Sampled& grid, const float* arguments, float* results) const;

    std::vector<TDXRange> fDomain;
    std::vector<TDXRange> fRange;
    Definition fDefinition;
};
