// sdk/values holds the value types that host and plug-in hand each other: IDs, texts, files and geometry.
#pragma once

#include <compare>
#include <cstdint>

/// A 32-bit ID of one kind; each kind is a number space of its own. 0 is none.
template <class Kind>
struct XoID {
    uint32_t value = 0;

    constexpr XoID() = default;
    constexpr explicit XoID(uint32_t number) : value(number) {}
    constexpr explicit operator bool() const { return value != 0; }
    constexpr auto operator<=>(const XoID&) const = default;
};

using ClassID = XoID<struct ClassKind>;
using XoIID = XoID<struct InterfaceKind>;
using ImplementationID = XoID<struct ImplementationKind>;
using PluginID = XoID<struct PluginKind>;
using ServiceID = XoID<struct ServiceKind>;
/// Names an object in one database.
using UID = XoID<struct ObjectKind>;

inline constexpr UID kInvalidUID;

using ErrorCode = int32_t;
inline constexpr ErrorCode kSuccess = 0;
inline constexpr ErrorCode kFailure = 1;
inline constexpr ErrorCode kCancel = 2;

/// A four-character code, first character in the high byte.
constexpr uint32_t FourCC(const char (&text)[5])
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 | uint32_t(uint8_t(text[2])) << 8 |
           uint8_t(text[3]);
}

namespace Vq {

/// How much an operation may show to the user.
enum UIFlags : int32_t { kSuppressUI = 0, kMinimalUI = 1, kFullUI = 2 };

} // namespace Vq
