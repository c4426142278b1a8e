#pragma once

#include "rxe/header/FileHeader.h"

namespace RXE {

/// The first bytes of a file or of a plate, and where they came from.
struct HeaderText {
    Ref<RXEFileReader> file;
    uint64_t offset = 0;
    std::string_view text;
};

/// Scans the editor's own comments: `%ImageData`, the image resources, the profile and the marks of images that are
/// refused. With `verify`, the format must be the one that the header already holds.
RXEResult ParseImageDataComment(FileHeader& header, const HeaderText& source, bool verify);

/// Reads the first block of image resources in the text, if there is one.
RXEResult ReadFirstResources(FileHeader& header, const HeaderText& source);

/// Reads the first profile comment in the text, if there is one.
RXEResult ReadFirstProfileComment(FileHeader& header, const HeaderText& source);

} // namespace RXE
