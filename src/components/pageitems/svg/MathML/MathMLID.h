// MathML makes math items: SVG items that keep the MathML which MathJax typeset them from. This folder holds their
// interfaces and the utility that creates them; these are their IDs.
#pragma once

#include "components/pageitems/svg/SVGID.h"
#include "sdk/commands/InvalHandler.h"

/// `IMathMLMetadata`: the item's new flag, MathML and element rectangles.
inline constexpr ClassID kSetMathMLMetadataCmdBoss{kEPSItemPrefix + 0x3F};
inline constexpr ClassID kResyncMathMLCmdBoss{kEPSItemPrefix + 0x40};
/// The hook of every math item.
inline constexpr ClassID kMathItemHookBoss{kEPSItemPrefix + 0x41};
inline constexpr ClassID kMathMLPageItemScriptProviderBoss{kEPSItemPrefix + 0x42};
inline constexpr ClassID kMathMLOpenCloseDocResponderBoss{kEPSItemPrefix + 0x43};
/// `IMathExprPrefs`: the session's new preferences.
inline constexpr ClassID kSetMathExprPrefsCmdBoss{kEPSItemPrefix + 0x45};
/// `IBoolData`: the new setting.
inline constexpr ClassID kSetMathMLEPubExportPrefCmdBoss{kEPSItemPrefix + 0x47};
inline constexpr ClassID kSetMathMLHTMLExportPrefCmdBoss{kEPSItemPrefix + 0x48};
/// `IMathMLPropsDefaults`: the new defaults of the document of the item list.
inline constexpr ClassID kSetMathMLPropsDefaultsCmdBoss{kEPSItemPrefix + 0x49};
inline constexpr ClassID kMathMLPropsDefsNewDocResponderBoss{kEPSItemPrefix + 0x4A};
/// The hooks of a selected math frame, for a host with windows: they show the caret and the highlighted elements.
inline constexpr ClassID kMathCaretHookBoss{kEPSItemPrefix + 0x4C};
inline constexpr ClassID kMathHighlightHookBoss{kEPSItemPrefix + 0x4E};
inline constexpr ClassID kMathMLScrapHandlerBoss{kEPSItemPrefix + 0x4F};
inline constexpr ClassID kMathMLDataExchHandlerHelperBoss{kEPSItemPrefix + 0x50};
inline constexpr ClassID kCacheMathMLPreviewDataCmdBoss{kEPSItemPrefix + 0x51};

inline constexpr XoIID IID_IMATHMLMETADATA{kEPSItemPrefix + 0x25};
inline constexpr XoIID IID_IMATHMLUTILS{kEPSItemPrefix + 0x26};
inline constexpr XoIID IID_IRESYNCMATHMLCMDDATA{kEPSItemPrefix + 0x29};
/// An `IObserver` on the document.
inline constexpr XoIID IID_IMATHMLCONTAINERBOUNDSOBSERVER{kEPSItemPrefix + 0x2A};
inline constexpr XoIID IID_IMATHMLSANITIZER{kEPSItemPrefix + 0x2C};
inline constexpr XoIID IID_IMATHEXPRPREFS{kEPSItemPrefix + 0x2D};
inline constexpr XoIID IID_IMATHEXPRPREFSFACADE{kEPSItemPrefix + 0x2E};
inline constexpr XoIID IID_IMATHMLEXPORTPREFS{kEPSItemPrefix + 0x2F};
inline constexpr XoIID IID_IMATHMLPROPSDEFAULTS{kEPSItemPrefix + 0x30};
inline constexpr XoIID IID_IMATHMLAPPLIEDCOLORDATA{kEPSItemPrefix + 0x31};
inline constexpr XoIID IID_IMATHMLSCRIPTUTILS{kEPSItemPrefix + 0x32};
/// An `IBoolData` on a frame: whether it was made for a math item.
inline constexpr XoIID IID_IMATHMLCONTAINERBOOLDATA{kEPSItemPrefix + 0x33};
/// The protocol under which the session's subject tells that a math item has followed its frame.
inline constexpr XoIID IID_IMATHMLITEMRESIZED{kEPSItemPrefix + 0x34};
inline constexpr XoIID IID_IMATHMLMETADATACALCCACHE{kEPSItemPrefix + 0x35};
inline constexpr XoIID IID_IMATHMLWEBVIEWINITIALIZER{kEPSItemPrefix + 0x36};
inline constexpr XoIID IID_IMATHSTATICSVGRENDERER{kEPSItemPrefix + 0x37};
inline constexpr XoIID IID_IMATHMLSCRAPDATA{kEPSItemPrefix + 0x38};
inline constexpr XoIID IID_IMATHMLPREVIEWDATACACHE{kEPSItemPrefix + 0x39};
inline constexpr XoIID IID_ICACHEMATHMLPREVIEWDATACMDDATA{kEPSItemPrefix + 0x3A};
inline constexpr XoIID IID_IMATHMLPREVIEWDATACACHEUTILS{kEPSItemPrefix + 0x3B};

inline constexpr InvalHandlerID kMathMLDOMInvalHandlerID{kEPSItemPrefix + 1};
inline constexpr InvalHandlerID kMathMLDOMOnPlaceInvalHandlerID{kEPSItemPrefix + 2};

// The script elements. Size, colour, swatch and tint of a document are its defaults for new items.
inline constexpr uint32_t kMathObject = FourCC("math");
inline constexpr uint32_t kMathMLProperty = FourCC("pMLp");
inline constexpr uint32_t kMathFontSizeProperty = FourCC("aMfS");
inline constexpr uint32_t kMathColorProperty = FourCC("aMLc");
inline constexpr uint32_t kMathSwatchProperty = FourCC("aMLs");
inline constexpr uint32_t kMathTintProperty = FourCC("tntv");
inline constexpr uint32_t kMathSVGDataProperty = FourCC("mIFd");
