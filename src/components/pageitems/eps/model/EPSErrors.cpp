/*
 * Turns error codes of the plug-in, the parsing library and the OPI engine into translated
 * messages, then either sets the global error or asks the user. Each family has a table from code
 * to key, searched by `FindKey`, and most messages are set into an import or a print form. The
 * asking functions answer with the button, and those that concern printing also set `kCancel` on a
 * refusal. Print failures that no alert showed go through `FailPrint`, which adds the resource and
 * the item to the text.
 */
#include "components/pageitems/eps/model/EPSErrors.h"

#include "components/pageitems/eps/EPSID.h"
#include "opiengine/OpiHostCallbacks.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/ui/CAlert.h"

#include <span>

namespace {

struct CodeText {
    int32_t code;
    const char* key;
};

// A code without a row here, such as `kEPSPrintErrorBase`, gets the undefined text from
// `SetEPSError`.
constexpr CodeText kPlugInTexts[] = {
    {kEPSFileNotFoundError, "File not found"},
    {kEPSFileEmptyError, "File is empty"},
    {kEPSOutOfMemoryError, "Out of memory"},
    {kCurvamentorImportError, "Curvamentor import failed."},
    {kEPSBBoxOutOfRangeError, "Bounding box is out of range"},
    {kEPSFontDownloadError, "Font downloading failed!"},
};

constexpr CodeText kPostScriptTexts[] = {
    {kVRNConfigurationError, "Configuration error"},
    {kVRNDictFull, "DictFull error"},
    {kVRNDictStackOverflow, "DictStackOverflow error"},
    {kVRNDictStackUnderflow, "DictStackUnderflow error"},
    {kVRNExecStackOverflow, "ExecStackOverflow error"},
    {kVRNInterrupt, "Interrupt error"},
    {kVRNInvalidAccess, "InvalidAccess error"},
    {kVRNInvalidContext, "InvalidContext error"},
    {kVRNInvalidExit, "InvalidExit error"},
    {kVRNInvalidFileAccess, "InvalidFileAccess error"},
    {kVRNInvalidFont, "InvalidFont error"},
    {kVRNInvalidID, "InvalidID error"},
    {kVRNInvalidRestore, "InvalidRestore error"},
    {kVRNIOError, "IO error"},
    {kVRNLimitCheck, "LimitCheck error"},
    {kVRNNoCurrentPoint, "NoCurrentPoint error"},
    {kVRNRangeCheck, "RangeCheck error"},
    {kVRNStackOverflow, "StackOverflow error"},
    {kVRNStackUnderflow, "StackUnderflow error"},
    {kVRNSyntaxError, "SyntaxError error"},
    {kVRNTimeOut, "TimeOut error"},
    {kVRNTypeCheck, "TypeCheck error"},
    {kVRNUndefined, "Undefined error"},
    {kVRNUndefinedFileName, "UndefinedFileName error"},
    {kVRNUndefinedResource, "UndefinedResource error"},
    {kVRNUndefinedResult, "UndefinedResult error"},
    {kVRNUnmatchedMark, "UnmatchedMark error"},
    {kVRNUnregistered, "Unregistered error"},
    {kVRNVMError, "VMError error"},
    {kVRNEndOfStream, "EOF error"},
    {kVRNCannotParse, "CannotParse error"},
    {kVRNCancelled, "NonFatalAbort error"},
    {kVRNBadParam, "BadParam error"},
    {kVRNUnsupportedQuery, "UnsupportedQuery error"},
    {kVRNNoItem, "NoItem error"},
    {kVRNInvalidFile, "Invalid File"},
};

// A missing row matters here: `ShowOpiEngineError` raises no alert for a code that it cannot find.
constexpr CodeText kOpiTexts[] = {
    {kOpiUnknownError, "OPI Engine unknown error"},
    {kOpiCorruptFileError, "Corrupt file or bad PostScript"},
    {kOpiOutOfMemoryError, "OPI Engine out of memory"},
    {kOpiReadError, "Error reading file"},
    {kOpiUnusableFileError, "OPI Engine unknown error"},
    {kOpiNotReplaceableError, "Replacement file is not raster image and not valid EPS/DCS/DCS2"},
    {kOpiWriteError, "Error writing file"},
    {kOpiOpenFileError, "Failed to opening file"},
    {kOpiMissingPlateError, "Missing DCS plate"},
    {kOpiMissingImageError, "Missing OPI image file"},
    {kOpiReaderUnknownError, "Image Reader unknown error"},
    {kOpiReaderUnsupportedError, "Image Reader unsupported image type"},
    {kOpiReaderCorruptError, "Corrupt image"},
    {kOpiReaderDiskError, "Image Reader disk read error"},
    {kOpiReaderOutOfMemoryError, "Image Reader out of memory"},
    {kOpiReaderUnsupportedModeError, "Image Reader unknown error"},
};

constexpr const char* kUndefinedCodeKey = "Undefined error code!!!";
// `^1` is the place where `Translated` puts the message, which is translated before it is passed
// in.
constexpr const char* kImportFormKey = "EPS Import: ^1";
constexpr const char* kPrintFormKey = "EPS Print: ^1";

// Answers the key of the first row with the code. A null fallback lets the caller tell an unknown
// code from a known one.
const char* FindKey(std::span<const CodeText> texts, int32_t code, const char* fallback)
{
    for (const CodeText& text : texts) {
        if (text.code == code)
            return text.key;
    }
    return fallback;
}

// Success leaves the text empty, since `GetPostScriptErrorText` does not touch it then.
XoString TranslatedStatus(VRNStatus status)
{
    XoString text;
    GetPostScriptErrorText(status, text);
    return text.Translate();
}

// The cast relies on `ModalAlert` numbering its buttons from 1 in the order given, as
// `EPSAlertButton` does. The default is the refusal here, but the acceptance in `AskOKOrCancel`.
EPSAlertButton AskYesOrNo(const XoString& message)
{
    return EPSAlertButton(
        CAlert::ModalAlert(message, "Yes", "No", kNullString, kEPSAlertRefused, CAlert::kQuestionIcon));
}

EPSAlertButton AskOKOrCancel(const XoString& message, CAlert::Icon icon = CAlert::kQuestionIcon)
{
    return EPSAlertButton(CAlert::ModalAlert(message, "OK", "Cancel", kNullString, kEPSAlertAccepted, icon));
}

} // namespace

void GetPostScriptErrorText(VRNStatus status, XoString& text)
{
    if (status != kVRNSuccess)
        text = FindKey(kPostScriptTexts, status, kUndefinedCodeKey);
}

// Expects a failure: `kVRNSuccess` is not filtered out and would set `kVRNParseError` with an
// empty message.
void SetVRNError(VRNStatus status)
{
    if (status == kVRNCancelled)
        ErrorUtils::XoSetGlobalErrorCode(kCancel);
    else
        ErrorUtils::XoSetGlobalErrorCode(kVRNParseError, Translated(kImportFormKey, {TranslatedStatus(status)}));
}

void SetEPSError(ErrorCode code)
{
    const XoString text = Translated(FindKey(kPlugInTexts, code, kUndefinedCodeKey));
    // The form follows from the numeric order of the codes: `kEPSBBoxOutOfRangeError` (0x0A) lies
    // below the base 0x0B and takes the import form, `kEPSFontDownloadError` (0x0C) the print
    // form. A new code must therefore be numbered on the right side of the base.
    const char* form = code >= kEPSPrintErrorBase ? kPrintFormKey : kImportFormKey;
    // The Curvamentor text already says that an import failed, so it is used without the form.
    ErrorUtils::XoSetGlobalErrorCode(code, code == kCurvamentorImportError ? text : Translated(form, {text}));
}

EPSAlertButton ShowEPSDisplayErrorAlert(ClassID item, VRNStatus status, const XoString& fileName,
                                        const XoString& interpreterError)
{
    const char* key = item == kEPSItemBoss ? "^1 display_error_eps" : "^1 display_error_vrn_graphic";
    // The interpreter's words are used as they come; only the status's text is translated.
    const XoString error = interpreterError.IsEmpty() ? TranslatedStatus(status) : interpreterError;
    return AskYesOrNo(Translated(key, {error, fileName}));
}

EPSAlertButton ShowEPSImportAlert(EPSImportAlert kind, const XoString& value1, const XoString& value2)
{
    switch (kind) {
    case kEPSAlertColorConflict:
        return AskYesOrNo(Translated("kEPSAlertColor", {value1, value2}));
    case kEPSAlertNoScreenDisplay:
        return AskOKOrCancel("Cannot create screen display for an imported image due to insufficient memory. Image "
                             "will appear as a gray box until you re-import the image.",
                             CAlert::kWarningIcon);
    case kEPSAlertMissingFonts:
        return AskOKOrCancel("This file contains one or more fonts which are unavailable on this machine. Do you "
                             "still want to place this file?");
    }
    // Reached by a kind without a case, such as 2; no question is asked then.
    return kEPSNoAlert;
}

EPSAlertButton ShowOpiEngineError(OpiCode code, const OpiErrorInfo* info)
{
    // The null fallback keeps an unknown code from being shown as an undefined error.
    const char* key = FindKey(kOpiTexts, code, nullptr);
    if (!key)
        return kEPSNoAlert;
    XoString text = Translated(key);
    // `info` and its path may each be null; both count as no path and choose the form without a
    // file.
    const XoString path = XoString::Plain(info && info->path ? info->path : "");
    const EPSAlertButton button =
        AskOKOrCancel(path.IsEmpty() ? Translated(kPrintFormKey, {text})
                                     : Translated("EPS Print: ^1[^2]", {text.Append("\n\n"), path}));
    // This comes before the alert level is looked at, so a refusal cancels even when the alert was
    // not shown. An acceptance that nobody gave becomes `kEPSNoAlert` below, which tells the
    // caller that the error is still unreported.
    if (button == kEPSAlertRefused)
        ErrorUtils::XoSetGlobalErrorCode(kCancel);
    // A refusal counts although nobody saw the question: it was asked for.
    return button == kEPSAlertRefused || CAlert::AlertsAreShown() ? button : kEPSNoAlert;
}

namespace {

/// Sets a print error whose text names what could not be used, if anything, and the file of the item that needed it.
void FailPrint(ErrorCode code, XoString text, std::string_view detail, std::string_view itemFile)
{
    // For the font "Foo" needed by "a.eps", the untranslated result is "EPS Print: a.eps: Font
    // downloading failed! [Foo]". Without an item file, the "a.eps: " part is left out.
    if (!detail.empty())
        text.Append(XoString::Plain(" [" + std::string(detail) + "]"));
    ErrorUtils::SetFirstError(code, itemFile.empty()
                                        ? Translated(kPrintFormKey, {text})
                                        : Translated("EPS Print: ^1: ^2", {XoString::Plain(itemFile), text}));
}

} // namespace

void SetOpiPrintError(OpiCode code, std::string_view path, std::string_view itemFile)
{
    // `kOpiMissingFileError` has no row in `kOpiTexts`, so it gets its text here; other codes
    // without a row get the engine's unknown error.
    const char* key =
        code == kOpiMissingFileError ? "Missing OPI image file" : FindKey(kOpiTexts, code, "OPI Engine unknown error");
    FailPrint(kEPSPrintErrorBase, Translated(key), path, itemFile);
}

void SetFontDownloadError(std::string_view fontName, std::string_view itemFile)
{
    FailPrint(kEPSFontDownloadError, Translated(FindKey(kPlugInTexts, kEPSFontDownloadError, kUndefinedCodeKey)),
              fontName, itemFile);
}

void ReportUndrawableItem(std::string_view itemName, const XoString& reason)
{
    const XoString name = XoString::Plain(itemName);
    // Three outcomes: a refusal cancels, an acceptance of a visible alert goes on with no error
    // set, and an acceptance that nobody gave fails the print, so that the item is not left out
    // silently.
    if (AskOKOrCancel(Translated("EPS Print: ^1: ^2", {name, reason})) == kEPSAlertRefused)
        ErrorUtils::XoSetGlobalErrorCode(kCancel);
    else if (!CAlert::AlertsAreShown())
        FailPrint(kEPSPrintErrorBase, reason, {}, itemName);
}
