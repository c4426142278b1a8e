// sdk/script is the scripting model. Scripts hold objects (`IScript`); the tables of resources/script say which
// properties, methods and collections each type of object has, and which provider (`IScriptProvider`) serves them.
#pragma once

#include "sdk/objects/CoreID.h"

/// Names a type of object, a property, a method, an argument or an enumerator; most are a `FourCC`.
using ScriptID = uint32_t;

inline constexpr uint32_t kScriptPrefix = kStandInPrefix + 0x700;

inline constexpr ClassID kProxyScriptBoss{kScriptPrefix + 1};
/// Lists the page items of any type under a page or an item.
inline constexpr ClassID kPageItemScriptProviderBoss{kScriptPrefix + 2};
inline constexpr ClassID kJavaScriptRunnerBoss{kScriptPrefix + 0x10};

inline constexpr XoIID IID_ISCRIPTFRAMEUTILS{780};
inline constexpr XoIID IID_IPAGEITEMSCRIPTUTILS{11319};
inline constexpr XoIID IID_IITEMCONTAINERUTILS{11323};
inline constexpr XoIID IID_ISCRIPT{30467};
inline constexpr XoIID IID_ISCRIPTERRORUTILS{30476};
inline constexpr XoIID IID_ISCRIPTUTILS{30485};
inline constexpr XoIID IID_ISWATCHSCRIPTUTILS{90377};
inline constexpr XoIID IID_ISCRIPTPROVIDER{kScriptPrefix + 1};
inline constexpr XoIID IID_ISCRIPTPROVIDERCACHE{kScriptPrefix + 2};
inline constexpr XoIID IID_ISCRIPTRUNNER{kScriptPrefix + 0x10};

inline constexpr ErrorCode kItemLockedScriptError = 11274;
inline constexpr ErrorCode kInvalidScriptValueError = 30477;
inline constexpr ErrorCode kNoContainerScriptError = 30614;
inline constexpr ErrorCode kNotApplicableScriptError = 30615;
inline constexpr ErrorCode kMissingScriptValueError = kScriptPrefix + 1;
inline constexpr ErrorCode kReadOnlyScriptError = kScriptPrefix + 2;
/// The object has no such property, method or collection.
inline constexpr ErrorCode kUnknownScriptElementError = kScriptPrefix + 3;
inline constexpr ErrorCode kNotRenamableScriptError = kScriptPrefix + 4;

// The host's types of object. The stand-in has no spreads.
inline constexpr ScriptID kApplicationObject = 30474;
inline constexpr ScriptID kDocumentObject = FourCC("docu");
inline constexpr ScriptID kPageObject = FourCC("page");
inline constexpr ScriptID kSpreadObject = FourCC("sprd");
inline constexpr ScriptID kMasterSpreadObject = FourCC("mspr");
inline constexpr ScriptID kLayerObject = FourCC("layr");
inline constexpr ScriptID kSwatchObject = FourCC("swch");
inline constexpr ScriptID kPageItemObject = FourCC("pitm");
inline constexpr ScriptID kTextFrameObject = FourCC("txtf");
inline constexpr ScriptID kGraphicObject = FourCC("Grfs");

/// The name of a page item in the host's lists: the one that the user gave, else its default name.
inline constexpr ScriptID kNameProperty = FourCC("pnam");

/// The method that makes a new element of a collection.
inline constexpr ScriptID kCreateMethod = FourCC("crel");

// Arguments that say where a new item goes: a page, a layer, and a list of two coordinates.
inline constexpr ScriptID kPageArgument = FourCC("dPge");
inline constexpr ScriptID kLayerArgument = FourCC("pdlr");
inline constexpr ScriptID kPositionArgument = FourCC("insw");

/// The enumerator for no value.
inline constexpr ScriptID kNothingEnumerator = FourCC("nada");
