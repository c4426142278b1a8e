#pragma once

#include "rxe/header/FileHeader.h"

namespace RXE {

/// Scans the DSC comments up to `%%EndComments`: checks the creator, and takes the box, the inks and their plates.
RXEResult ScanHeaderComments(FileHeader& header, std::string_view text);

} // namespace RXE
