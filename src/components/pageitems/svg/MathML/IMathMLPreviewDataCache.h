#pragma once

#include "components/pageitems/svg/MathML/MathMLID.h"
#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/Geometry.h"

#include <string>

struct MathMLPreviewRendering {
    std::string svg;
    XoRect bounds;
};

/// Two renderings of one expression, whose roles are the panel's to choose.
struct MathMLPreviewRecord {
    MathMLPreviewRendering first;
    MathMLPreviewRendering second;
    /// The MathML.
    std::string key;
};

using MathMLPreviewRecords = std::vector<MathMLPreviewRecord>;

/// A preference of the session: the previews that the panel has had typeset. It only grows.
class IMathMLPreviewDataCache : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHMLPREVIEWDATACACHE;

    /// A record replaces the one that the cache held under its key before the call.
    virtual void AddRecords(const MathMLPreviewRecords& records) = 0;
    virtual bool LookupRecord(const std::string& key, MathMLPreviewRecord* record) const = 0;
};

/// Data of `kCacheMathMLPreviewDataCmdBoss`: the records to add.
class ICacheMathMLPreviewDataCmdData : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICACHEMATHMLPREVIEWDATACMDDATA;

    virtual void SetRecords(const MathMLPreviewRecords& records) = 0;
    virtual void SetRecord(const std::string& key, MathMLPreviewRendering first, MathMLPreviewRendering second) = 0;
    virtual const MathMLPreviewRecords& GetRecords() const = 0;
};

/// A utility that reads the session's cache, and adds to it by command.
class IMathMLPreviewDataCacheUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IMATHMLPREVIEWDATACACHEUTILS;

    virtual ErrorCode CachePreviews(const MathMLPreviewRecords& records) = 0;
    virtual ErrorCode CachePreview(const std::string& key, const MathMLPreviewRendering& first,
                                   const MathMLPreviewRendering& second) = 0;
    /// False, leaving both alone, for an unknown key.
    virtual bool LookupPreview(const std::string& key, MathMLPreviewRendering* first,
                               MathMLPreviewRendering* second) const = 0;
};
