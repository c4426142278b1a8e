// The font engine.
#pragma once

#include "sdk/engine/GYFontTraits.h"
#include "sdk/engine/NEXProc.h"

#include <optional>
#include <string>

/// Counts the references to every object of the font engine.
struct GYBaseProcs {
    static constexpr char kName[] = "GYBaseInterface";
    NEX_PROC(AddRef, "GYAddRef", int32_t(NEXContainerHandle));
    NEX_PROC(Release, "GYRelease", void(NEXContainerHandle));
};

struct GYFontSetProcs {
    static constexpr char kName[] = "GYFontSetInterface";
    NEX_PROC(NewFontSet, "GYNewFontSet", NEXErrorHandle(bool includesInstalled, NEXContainerHandle*));
    NEX_PROC(AddFont, "GYFontSetAddFont", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle font));
    NEX_PROC(GetMainFontSet, "GYGetMainFontSet", NEXErrorHandle(NEXContainerHandle*));
    /// Null when the set has no font of that name and technology.
    NEX_PROC(FindFont, "GYFontSetFindFont",
             NEXErrorHandle(NEXContainerHandle, std::string_view name, GYTechnology, uint32_t options,
                            NEXContainerHandle*));
};

struct GYFontDictProcs {
    static constexpr char kName[] = "GYFontDictInterface";
    NEX_PROC(GetName, "GYFontDictGetName", NEXErrorHandle(NEXContainerHandle, NEXStringAtomHandle*));
    NEX_PROC(GetTraits, "GYFontDictGetTraits", NEXErrorHandle(NEXContainerHandle, GYFontTraits*));
};

struct GYFontDictProcsV2 {
    static constexpr char kName[] = "GYFontDictInterfaceV2";
    NEX_PROC(GetName, "GYFontDictGetNameV2", NEXErrorHandle(NEXContainerHandle, NEXStringAtomHandle*));
    NEX_PROC(GetTraits, "GYFontDictGetTraitsV2", NEXErrorHandle(NEXContainerHandle, GYFontTraits*));
};

enum GYPreDefEncoding : int32_t {
    /// UTF-16 units in the machine's byte order.
    kGYUnicodeEncoding = 0,
    kGYMacRomanEncoding = 8,
    kGYWindowsRomanEncoding = 9,
};

struct GYEncodingProcs {
    static constexpr char kName[] = "GYEncodingInterface";
    /// Null for an unknown number.
    NEX_PROC(NewFromPreDefEncoding, "GYNewFromPreDefEncoding", NEXErrorHandle(GYPreDefEncoding, NEXContainerHandle*));
};

struct GYTranslatorProcs {
    static constexpr char kName[] = "GYTranslatorInterface";
    NEX_PROC(NewTranslator, "GYNewTranslator",
             NEXErrorHandle(NEXContainerHandle font, NEXContainerHandle encoding, NEXContainerHandle*));
    NEX_PROC(GetEncoding, "GYTranslatorGetEncoding", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle*));
    NEX_PROC(TranslateEncoding, "GYTranslatorTranslateEncoding",
             NEXErrorHandle(NEXContainerHandle, NEXContainerHandle sourceEncoding, std::string_view bytes,
                            std::optional<std::string>*));
};
