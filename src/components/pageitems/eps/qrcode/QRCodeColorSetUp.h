#pragma once

#include "components/pageitems/eps/qrcode/encoder/QRCodeEPSWriter.h"
#include "sdk/values/UIDRef.h"

/// The PostScript that makes a swatch the current colour, and the inks that the EPS file is to list. It is plain black
/// for no swatch, and for one that PostScript cannot be given.
QRCodeColor WriteQRCodeColor(const UIDRef& swatch);
