/*
 * Without a database there is nothing to look the UID up in, so it is returned unchanged.
 */
#include "components/pageitems/eps/model/StoredReference.h"

#include "sdk/swatches/SwatchID.h"

UID StoredSwatch(const IXoUnknown* holder, UID swatch)
{
    const UIDRef stored = GetUIDRef(holder);
    if (!stored.GetDataBase())
        return swatch;
    return FollowReference(stored, swatch, kSwatchBoss).GetUID();
}
