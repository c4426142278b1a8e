// The one way in which failures of importing and printing EPS reach the user.
#pragma once

#include "components/pageitems/eps/model/EPSErrorID.h"
#include "opiengine/OpiCodes.h"
#include "sdk/postscript/VRNStatus.h"
#include "sdk/values/XoString.h"

struct OpiErrorInfo;

/// The button that answered an alert.
enum EPSAlertButton : int32_t {
    kEPSNoAlert = 0,
    /// "OK" or "Yes".
    kEPSAlertAccepted = 1,
    /// "Cancel" or "No".
    kEPSAlertRefused = 2,
};

enum EPSImportAlert : int32_t {
    /// Whether to give an existing swatch the values that the EPS has for it.
    kEPSAlertColorConflict = 1,
    /// Whether to go on without a screen display.
    kEPSAlertNoScreenDisplay = 3,
    /// Whether to go on although fonts are missing.
    kEPSAlertMissingFonts = 4,
};

/// Sets `text` to the key that describes a status of the parsing library; leaves it alone for success.
void GetPostScriptErrorText(VRNStatus status, XoString& text);

/// Sets the global error for a status of the parsing library: `kCancel` for a cancel, else `kVRNParseError`.
void SetVRNError(VRNStatus status);

/// Sets the global error to one of the plug-in's codes, with its message.
void SetEPSError(ErrorCode code);

/// Asks whether to go on placing the file, an item of that class, whose screen display failed with the status. The
/// question tells the interpreter's own words for the error where they are given, else the status's text.
EPSAlertButton ShowEPSDisplayErrorAlert(ClassID item, VRNStatus status, const XoString& fileName = {},
                                        const XoString& interpreterError = {});

/// Asks one of the import's questions; that about a colour takes the values as ^1, its name, and ^2.
EPSAlertButton ShowEPSImportAlert(EPSImportAlert kind, const XoString& value1 = {}, const XoString& value2 = {});

/// Reports an error of the OPI engine, with the file that `info` names, if any. A refusal sets the global error to
/// `kCancel`. A code without a text, or an alert that the UI level keeps from the user, answers `kEPSNoAlert`.
EPSAlertButton ShowOpiEngineError(OpiCode code, const OpiErrorInfo* info);

/// Fails a print for an error of the OPI engine that no alert showed: its text, with the file that the engine named, if
/// any, and the file of the item that could not be printed. An earlier error stands.
void SetOpiPrintError(OpiCode code, std::string_view path, std::string_view itemFile);

/// Fails a print for a font that could not be written into it, with the font's name and the file of the item that
/// needs it. An earlier error stands.
void SetFontDownloadError(std::string_view fontName, std::string_view itemFile);

/// Reports an item, named as `itemName`, that cannot be drawn into a print, for `reason`: an alert asks whether to go
/// on without it, and a refusal sets the global error to `kCancel`; where the UI level keeps the alert from the user,
/// the print fails with both. An earlier error stands.
void ReportUndrawableItem(std::string_view itemName, const XoString& reason);
