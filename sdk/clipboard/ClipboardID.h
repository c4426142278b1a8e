// The IDs of the clipboard's streams and handlers.
#pragma once

#include "sdk/objects/CoreID.h"

inline constexpr uint32_t kClipboardPrefix = kStandInPrefix + 0xC00;

/// The service of every boss that has an `IDataExchangeHandler`.
inline constexpr ServiceID kDataExchangeHandlerService{kClipboardPrefix + 1};

/// A memory stream over clipboard data.
inline constexpr ClassID kClipboardStreamBoss{kClipboardPrefix + 1};
/// The base of a handler's boss; it announces `kDataExchangeHandlerService`.
inline constexpr ClassID kDataExchangeHandlerBoss{kClipboardPrefix + 2};

inline constexpr XoIID IID_IDATAEXCHANGEHANDLER{kClipboardPrefix + 1};
inline constexpr XoIID IID_IDATAEXCHANGEHANDLERFLAVORHELPER{kClipboardPrefix + 2};
inline constexpr XoIID IID_ISCRAPPASTER{kClipboardPrefix + 3};
