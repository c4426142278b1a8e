// The TIFF preview that a DOS EPS carries beside its PostScript.
#pragma once

#include "sdk/support/DOSEPSBinaryHeader.h"
#include "sdk/values/UIDRef.h"

class IXoStream;

/// Where the preview lies; nothing when the stream has none, or claims one beyond its end. Rewinds the stream.
std::optional<DOSEPSBinaryHeader::Section> FindTIFFPreview(IXoStream* stream);

/// Makes the preview the item's proxy, at a lower size when it is large. False, with no error set and nothing changed,
/// when there is none or it cannot be read. Rewinds the stream.
bool ImportTIFFPreview(const UIDRef& item, IXoStream* stream);
