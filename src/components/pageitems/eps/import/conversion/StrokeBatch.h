#pragma once

#include "sdk/postscript/VRNDisplayRecord.h"
#include "sdk/values/Geometry.h"
#include "sdk/values/UIDRef.h"

/// All that a record says about its item, except the paints.
struct StrokeAttributeSet {
    /// A record without a stroke has the defaults.
    static StrokeAttributeSet Of(const VRNDisplayRecord& record);
    bool operator==(const StrokeAttributeSet& other) const;

    XoReal miterLimit = 10;
    XoReal width = 1;
    int32_t cap = 0;
    int32_t join = 0;
    bool fillOverprint = false;
    bool strokeOverprint = false;
    /// It parts batches, though items have no place for it.
    XoReal dashPhase = 0;
    std::vector<XoReal> dashes = {};
};

/// Gives each run of items with equal attributes those attributes by one command.
class StrokeBatch {
public:
    /// `solidDashes` is the dash list of a stroke that has none.
    StrokeBatch(IDataBase* database, std::vector<XoReal> solidDashes);

    void Add(UID item, const StrokeAttributeSet& attributes);
    void Flush();

private:
    const std::vector<XoReal> fSolidDashes;
    UIDList fItems;
    StrokeAttributeSet fAttributes;
};
