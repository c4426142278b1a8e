// The IDs of the host's object model, streams, commands and session. The host's own numbers end below kStandInPrefix;
// services that only the stand-in needs are numbered from there, in a block of 0x100 for each area.
#pragma once

#include "sdk/values/IDs.h"

inline constexpr uint32_t kStandInPrefix = 0x100000;
inline constexpr uint32_t kCorePrefix = kStandInPrefix;

inline constexpr ClassID kStreamObjectBoss{297};
inline constexpr ClassID kCommandListBoss{4119};
inline constexpr ClassID kNewUIDCmdBoss{4121};
inline constexpr ClassID kAlertCmdBoss{0x16127};
inline constexpr ClassID kSessionBoss{kCorePrefix + 1};
inline constexpr ClassID kApplicationBoss{kCorePrefix + 2};
/// Holds the application-wide preferences.
inline constexpr ClassID kSessionWorkspaceBoss{kCorePrefix + 3};
/// Holds the utilities and facades.
inline constexpr ClassID kUtilsBoss{kCorePrefix + 4};
inline constexpr ClassID kFileStreamBoss{kCorePrefix + 5};
inline constexpr ClassID kMemoryStreamBoss{kCorePrefix + 6};
inline constexpr ClassID kSignalMgrBoss{kCorePrefix + 7};

inline constexpr XoIID IID_IOBJECTMODEL{260};
inline constexpr XoIID IID_IOBSERVER{282};
inline constexpr XoIID IID_IUNKNOWN{306};
inline constexpr XoIID IID_INEWUIDCMDDATA{357};
inline constexpr XoIID IID_IAPPLICATIONPROGRESS{0x17D};
inline constexpr XoIID IID_ICLASSIDDATA{4098};
inline constexpr XoIID IID_IBOOLDATA{4099};
inline constexpr XoIID IID_ISTRINGDATA{4103};
inline constexpr XoIID IID_IPOINTLISTDATA{0x100D};
inline constexpr XoIID IID_ICOMMANDLISTDATA{4111};
inline constexpr XoIID IID_IRECTDATA{4131};
inline constexpr XoIID IID_IINTLISTDATA{0x10009};
inline constexpr XoIID IID_ISESSION{kCorePrefix + 1};
inline constexpr XoIID IID_IXOSTREAM{kCorePrefix + 2};
inline constexpr XoIID IID_IFILEDATA{kCorePrefix + 3};
inline constexpr XoIID IID_IUIDREFDATA{kCorePrefix + 4};
inline constexpr XoIID IID_IUIDDATA{kCorePrefix + 5};
inline constexpr XoIID IID_IINTDATA{kCorePrefix + 6};
inline constexpr XoIID IID_ICOMMAND{kCorePrefix + 8};
inline constexpr XoIID IID_ISUBJECT{kCorePrefix + 9};
inline constexpr XoIID IID_IVQSERVICEPROVIDER{kCorePrefix + 10};
inline constexpr XoIID IID_IRESPONDER{kCorePrefix + 11};
inline constexpr XoIID IID_ISIGNALMGR{kCorePrefix + 12};
inline constexpr XoIID IID_ISTOREDBYTES{kCorePrefix + 13};
