// The IDs of the host's services for placing files.
#pragma once

#include "sdk/objects/CoreID.h"

inline constexpr uint32_t kPlacingPrefix = kStandInPrefix + 0x800;

/// The service of every boss that has an `IImportProvider`.
inline constexpr ServiceID kImportProviderService{0x7301};

/// `IClipSettings`: the items' new settings.
inline constexpr ClassID kSetClipSettingsCmdBoss{0x2C70};

inline constexpr XoIID IID_IIMPORTPROVIDER{0x7301};
inline constexpr XoIID IID_IIMPORTFILECMDDATA{0x7307};
inline constexpr XoIID IID_ICLIPSETTINGS{0x8802};
inline constexpr XoIID IID_IIMAGEINDEX{35861};
inline constexpr XoIID IID_IIMPORTSTATUS{0x8F04};
inline constexpr XoIID IID_IPASTECONVERSIONPOLICY{0x1B409};
inline constexpr XoIID IID_IPREVIEWPOLICY{121855};
/// Marks a stream that holds the host's own page items, which no import provider is to read.
inline constexpr XoIID IID_IPAGEITEMSTREAM{0x24113};
