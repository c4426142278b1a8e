// eps/text is the items that stand for the text runs of converted PostScript: what they store, how they draw, and what
// scripts see of them.
#pragma once

#include "components/pageitems/eps/EPSID.h"
#include "components/pageitems/eps/text/EPSTextRecord.h"
#include "sdk/objects/IXoUnknown.h"

class IEPSTextItemData : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IEPSTEXTITEMDATA;

    /// Counts as a change even when the record is the same.
    virtual void SetData(const EPSTextRecord& record) = 0;
    /// The item's own record, until the next change.
    virtual const EPSTextRecord* GetData() const = 0;
    /// The form that documents store.
    virtual void ReadWrite(IXoStream* stream) = 0;
    /// The form that scripts carry; reading it leaves the swatches as they are.
    virtual void ReadWriteWithoutRefs(IXoStream* stream) = 0;
};
