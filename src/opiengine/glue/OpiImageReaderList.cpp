/*
 * Lists the EPS and DCS reader ahead of the default one, in an array that outlives every caller.
 */
#include "opiengine/glue/OpiImageReaderList.h"

#include "opiengine/glue/DefaultImageReader.h"
#include "opiengine/readers/EpsDcsReader.h"

namespace {

const std::array gOpiImageReaderList{OpiGetEpsDcsReaderProcs(), &kDefaultImageReaderProcs};

} // namespace

std::span<const ImageReaderProcs* const> GetOpiImageReaderList()
{
    return gOpiImageReaderList;
}
