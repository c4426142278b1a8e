// Objects that hold other values: PostScript objects, and dictionaries of options.
#pragma once

#include "sdk/engine/NEXProc.h"

enum class POSType : int32_t { kNumber, kString, kArray, kDict };

struct POSObjectMethods {
    static constexpr char kName[] = "POSObject";
    NEX_PROC(GetType, "POSObjectGetType", NEXErrorHandle(NEXContainerHandle, POSType*));
};

struct POSNumberProcs {
    static constexpr char kName[] = "POSNumberInterface";
    NEX_PROC(NewPOSNumber, "NewPOSNumber", NEXErrorHandle(double, NEXContainerHandle*));
};

struct POSStringProcs {
    static constexpr char kName[] = "POSStringInterface";
    NEX_PROC(NewPOSString, "NewPOSString", NEXErrorHandle(const char*, NEXContainerHandle*));
};

struct POSArrayProcs {
    static constexpr char kName[] = "POSArrayInterface";
    NEX_PROC(NewPOSArray, "NewPOSArray", NEXErrorHandle(NEXContainerHandle*));
    NEX_PROC(Append, "POSArrayAppend", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle value));
};

struct POSDictProcs {
    static constexpr char kName[] = "POSDictInterface";
    NEX_PROC(NewPOSDict, "NewPOSDict", NEXErrorHandle(NEXContainerHandle*));
    NEX_PROC(Put, "POSDictPut", NEXErrorHandle(NEXContainerHandle, const char* key, NEXContainerHandle value));
};

/// The key of a port's colour-conversion options under which a colour-space list of inks stands.
inline constexpr char kTDXCCOInkListKey[] = "TDXCCOInkList";

struct RWQDictionaryFactoryProcs {
    static constexpr char kName[] = "RWQDictionaryFactoryInterface";
    NEX_PROC(NewDictionary, "RWQNewDictionary", NEXErrorHandle(NEXContainerHandle*));
};

struct RWQConstDictionaryMethods {
    static constexpr char kName[] = "RWQConstDictionary";
    NEX_PROC(GetCount, "RWQDictionaryGetCount", NEXErrorHandle(NEXContainerHandle, size_t*));
    NEX_PROC(GetNthKey, "RWQDictionaryGetNthKey", NEXErrorHandle(NEXContainerHandle, size_t, NEXStringAtomHandle*));
    NEX_PROC(GetValue, "RWQDictionaryGetValue",
             NEXErrorHandle(NEXContainerHandle, NEXStringAtomHandle key, NEXContainerHandle*));
};

struct RWQDictionaryMethods {
    static constexpr char kName[] = "RWQDictionary";
    NEX_PROC(SetValue, "RWQDictionarySetValue",
             NEXErrorHandle(NEXContainerHandle, NEXStringAtomHandle key, NEXContainerHandle value));
};
