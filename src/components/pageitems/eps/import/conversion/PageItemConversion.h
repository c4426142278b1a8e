// eps/import/conversion turns pasted PostScript into ordinary page items: paths, text items, images and frames.
#pragma once

#include "components/pageitems/eps/import/EPSImportJob.h"

/// Parses the stream to learn whether it may be converted. Answers the key of the alert that says why not, or an empty
/// text when it may. A failed parse is the global error.
XoString FindConversionObstacle(IXoStream* stream);

/// Fills the job's item, which is a group, with the artwork of its stream. Failures are the global error.
void ConvertToPageItems(const EPSImportJob& job);

/// What a conversion has made: the group, or its only child in place of it. An empty group is an error.
UIDRef UnwrapConversion(const UIDRef& group);
