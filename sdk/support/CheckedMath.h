// sdk/support holds what needs no host at all: checked arithmetic and readers for untrusted bytes.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>

/// The product of the factors, or nothing when one is negative or the product does not fit `Result`.
template <std::integral Result = uint64_t, std::integral... Factors>
constexpr std::optional<Result> CheckedMultiply(Factors... factors)
{
    Result product = 1;
    const bool fits = ((!(std::is_signed_v<Factors> && static_cast<int64_t>(factors) < 0) &&
                        !__builtin_mul_overflow(product, factors, &product)) &&
                       ...);
    return fits ? std::optional(product) : std::nullopt;
}

/// Whether `length` bytes at `offset` lie inside `size` bytes.
constexpr bool RangeFits(uint64_t offset, uint64_t length, uint64_t size)
{
    return offset <= size && length <= size - offset;
}

/// Truncates toward zero; a value out of range saturates and not-a-number gives 0.
template <std::integral Result>
Result SaturatingCast(double value)
{
    using Limits = std::numeric_limits<Result>;
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(Limits::min()))
        return Limits::min();
    return value >= static_cast<double>(Limits::max()) ? Limits::max() : static_cast<Result>(value);
}
