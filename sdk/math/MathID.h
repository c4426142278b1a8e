// sdk/math is what a host offers to math items: the math panel with its web view, and the editor on the canvas.
#pragma once

#include "sdk/objects/CoreID.h"

inline constexpr uint32_t kMathPrefix = kStandInPrefix + 0xA40;

/// The panel's widgets: the preview of an expression, and the small button of a symbol.
inline constexpr ClassID kMathPreviewWidgetBoss{kMathPrefix + 1};
inline constexpr ClassID kMathSymbolWidgetBoss{36648};

inline constexpr XoIID IID_IWIDGETFINDER{1543};
inline constexpr XoIID IID_IUNITPREFS{4610};
inline constexpr XoIID IID_IPAGETHUMBNAIL{5683};
inline constexpr XoIID IID_IITEMHOOKLIST{11301};
inline constexpr XoIID IID_IITEMEDITCHECK{11320};
inline constexpr XoIID IID_ICANVASUPDATEUTILS{36618};
inline constexpr XoIID IID_IMATHPANELUTILS{36620};
inline constexpr XoIID IID_IMATHMLTESTUTILS{36625};
inline constexpr XoIID IID_ICHANGEDPAGELIST{75277};
inline constexpr XoIID IID_IITEMHOOK{kMathPrefix + 1};

/// The protocol under which a document's subject tells of changes to its list of spreads.
inline constexpr XoIID kSpreadListProtocol{1281};

using WidgetID = XoID<struct WidgetKind>;

/// Its `IUIDRefData` names the item that the panel works on.
inline constexpr WidgetID kMathPanelWidgetID{36751};
