// Colour spaces, profiles and functions, and the colour engine.
#pragma once

#include "sdk/engine/EngineTypes.h"
#include "sdk/engine/NEXProc.h"

#include <string>

struct TDXColorSpaceProcs {
    static constexpr char kName[] = "TDXColorSpaceInterface";
    NEX_PROC(NewBaseColorSpace, "TDXNewBaseColorSpace", NEXErrorHandle(TDXColorFamily, NEXContainerHandle*));
    NEX_PROC(NewCalColorSpace, "TDXNewCalColorSpace", NEXErrorHandle(NEXContainerHandle profile, NEXContainerHandle*));
    NEX_PROC(NewSeparationColorSpace, "TDXNewSeparationColorSpace",
             NEXErrorHandle(const char* ink, NEXContainerHandle alternate, const std::array<float, 4>& cmyk,
                            NEXContainerHandle*));
    NEX_PROC(NewSeparation2ColorSpace, "TDXNewSeparation2ColorSpace",
             NEXErrorHandle(const char* ink, NEXContainerHandle alternate, NEXContainerHandle tintTransform,
                            NEXContainerHandle*));
    NEX_PROC(NewDeviceNColorSpace, "TDXNewDeviceNColorSpace",
             NEXErrorHandle(std::span<const char* const> inks, NEXContainerHandle alternate,
                            NEXContainerHandle tintTransform, NEXContainerHandle*));
    NEX_PROC(NewNChannelColorSpace, "TDXNewNChannelColorSpace",
             NEXErrorHandle(NEXContainerHandle list, NEXContainerHandle*));
    NEX_PROC(GetFamily, "TDXColorSpaceGetFamily", NEXErrorHandle(NEXContainerHandle, TDXColorFamily*));
    NEX_PROC(GetBaseFamily, "TDXColorSpaceGetBaseFamily", NEXErrorHandle(NEXContainerHandle, TDXColorFamily*));
    NEX_PROC(NumComponents, "TDXColorSpaceNumComponents", NEXErrorHandle(NEXContainerHandle, int32_t*));
    NEX_PROC(GetProfile, "TDXColorSpaceGetProfile", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle*));
    NEX_PROC(GetTintTransform, "TDXColorSpaceGetTintTransform",
             NEXErrorHandle(NEXContainerHandle, NEXContainerHandle*));
};

struct TDXColorSpaceListProcs {
    static constexpr char kName[] = "TDXColorSpaceListInterface";
    NEX_PROC(NewColorSpaceList, "TDXNewColorSpaceList", NEXErrorHandle(NEXContainerHandle first, NEXContainerHandle*));
    NEX_PROC(AddColorSpace, "TDXColorSpaceListAddColorSpace", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle));
    NEX_PROC(GetNumColorSpaces, "TDXColorSpaceListGetNumColorSpaces", NEXErrorHandle(NEXContainerHandle, size_t*));
    NEX_PROC(GetNthColorSpace, "TDXColorSpaceListGetNthColorSpace",
             NEXErrorHandle(NEXContainerHandle, size_t index, NEXContainerHandle*));
};

struct TDXColorProfileProcs {
    static constexpr char kName[] = "TDXColorProfileInterface";
    NEX_PROC(NewICCProfileV2, "TDXNewICCProfileV2", NEXErrorHandle(NEXContainerHandle iccProfile, NEXContainerHandle*));
    NEX_PROC(GetColorSpaceFamily, "TDXColorProfileGetColorSpaceFamily",
             NEXErrorHandle(NEXContainerHandle, TDXColorFamily*));
    NEX_PROC(GetICCProfile, "TDXColorProfileGetICCProfile", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle*));
    NEX_PROC(GetData, "TDXColorProfileGetData", NEXErrorHandle(NEXContainerHandle, std::string* bytes));
};

struct TDXFunctionProcs {
    static constexpr char kName[] = "TDXFunctionInterface";
    NEX_PROC(GetDimIn, "TDXFunctionGetDimIn", NEXErrorHandle(NEXContainerHandle, int32_t*));
    NEX_PROC(GetDimOut, "TDXFunctionGetDimOut", NEXErrorHandle(NEXContainerHandle, int32_t*));
    NEX_PROC(GetType, "TDXFunctionGetType", NEXErrorHandle(NEXContainerHandle, TDXFunctionType*));
    NEX_PROC(GetPCFunctionData, "TDXFunctionGetPCFunctionData",
             NEXErrorHandle(NEXContainerHandle, TDXCalculatorProcedure*));
};

struct TDXFunctionListProcs {
    static constexpr char kName[] = "TDXFunctionListInterface";
    NEX_PROC(AddFunction, "TDXFunctionListAddFunction", NEXErrorHandle(NEXContainerHandle, NEXContainerHandle));
    NEX_PROC(NewFunctionList, "TDXNewFunctionList", NEXErrorHandle(NEXContainerHandle*));
};

/// The profiles that are built into the colour engine.
enum OKTProfileCode : uint32_t {
    kOKTLabD50Profile = 0x4C443530, // 'LD50'
};

/// The colour engine.
struct OKTProcs {
    static constexpr char kName[] = "OKTInterface2";
    NEX_PROC(AddRef, "OKTReferenceProfile", int32_t(NEXContainerHandle));
    NEX_PROC(Release, "OKTUnReferenceProfile", void(NEXContainerHandle));
    /// These two give null for bytes that are no profile and for an unknown code.
    NEX_PROC(MakeBufferProfile, "OKTMakeBufferProfile", NEXErrorHandle(std::span<const uint8_t>, NEXContainerHandle*));
    NEX_PROC(ProfileFromCode, "OKTProfileFromCode", NEXErrorHandle(OKTProfileCode, NEXContainerHandle*));
    NEX_PROC(ProfileID, "OKTProfileID", NEXErrorHandle(NEXContainerHandle, uint64_t*));
    NEX_PROC(ProfileDescription, "OKTProfileDescription", NEXErrorHandle(NEXContainerHandle, std::string* utf8));
    NEX_PROC(ExtractCSA, "OKTExtractCSA", NEXErrorHandle(NEXContainerHandle, std::string* postScript));
};
