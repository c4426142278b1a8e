/*
 * Holds the names of the commands that create QR codes and the messages for their failures. The
 * messages use key constants shared with other code, while the command names use literal keys,
 * which must match their lookups exactly.
 */
#include "components/pageitems/eps/qrcode/QRCodeID.h"
#include "host/core/StringTable.h"

static const StringTable kStrings{
    {"$$$/Command/Create QR Code", "Create QR Code"},
    {"$$$/Command/Create Email QR Code", "Create Email QR Code"},
    {"$$$/Command/Create Link QR Code", "Create Link QR Code"},
    {"$$$/Command/Create SMS QR Code", "Create SMS QR Code"},
    {"$$$/Command/Create Text QR Code", "Create Text QR Code"},
    {"$$$/Command/Create vCard QR Code", "Create vCard QR Code"},
    {kQRCodeTooMuchTextKey, "There is too much text for a QR code."},
    {kQRCodeTooMuchTextForSMSKey, "The message is too long for an SMS."},
    {kQRCodeNoSwatchKey, "The QR code has no swatch."},
    {kQRCodeTemporaryFileKey, "The QR code cannot be written to the temporary folder."},
};
