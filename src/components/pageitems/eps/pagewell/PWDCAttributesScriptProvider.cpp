/*
 * Gives scripts the page number and the crop, either of a placed page or of the session's
 * preferences for the next place. Reads go straight to the stored options. Writes are made on the
 * options of a command, checked there, and take effect when the command is processed, so a refused
 * value leaves the stored options as they were. Scripts count pages from 1, the options from 0.
 */
#include "components/pageitems/eps/pagewell/IImportDocOptions.h"
#include "components/pageitems/eps/pagewell/IOpenDocCopy.h"
#include "plugin/ImplementationRegistration.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/script/IScriptProvider.h"
#include "sdk/script/IScriptUtils.h"

namespace {

// Read in both directions: GetValue looks up the enumerator for a mode, TakeCrop the mode for an
// enumerator.
constexpr std::pair<ScriptID, PageCrop> kCrops[] = {
    {kCropToPageEnumerator, PageCrop::kPage},
    {kCropToBleedEnumerator, PageCrop::kBleed},
    {kCropToSlugEnumerator, PageCrop::kSlug},
};

/// Nothing for a stored value that scripts cannot be given.
std::optional<ScriptData> GetValue(ScriptID property, const IImportDocOptions* options)
{
    // Index 0 is given as page 1. The largest index is excluded because adding 1 to it would
    // overflow.
    if (property == kPageNumberProperty && options->GetPageIndex() < INT32_MAX)
        return ScriptData().SetInt32(options->GetPageIndex() + 1);
    for (const auto& [enumerator, crop] : kCrops) {
        if (property == kPageCropProperty && crop == options->GetCropMode())
            return ScriptData().SetEnumeration(enumerator);
    }
    return std::nullopt;
}

/// A placed page shows a page of its source; the options of the next place are checked when it is placed.
ErrorCode RefusePastLastPage(const IImportDocOptions* options, int64_t number)
{
    // The session's preferences are not placed content, so they have no source to check against.
    const std::optional<PWFile> source = HasInterface(options, IID_IPLACEDCONTENT)
                                             ? UtilsBoss::QueryUtils<ILinkUtils>()->GetLinkedFile(GetUIDRef(options))
                                             : std::nullopt;
    const UsedDocCopy copy(source.value_or(PWFile()), Vq::kSuppressUI);
    // Passes when no copy could be opened, as the page count is then unknown. For a source of 8
    // pages the number 8 passes and 9 is refused with an error that names the file and both
    // numbers.
    if (!copy.Get() || number <= copy.GetPageCount())
        return kSuccess;
    return ErrorUtils::SetFirstError(
        kFailure,
        Translated("kPastLastPageError", {source->GetFileName(), XoString::Plain(std::to_string(copy.GetPageCount())),
                                          XoString::Plain(std::to_string(number))}));
}

ErrorCode TakePageNumber(const IScriptRequestData* request, IImportDocOptions* options)
{
    int32_t number = 0;
    if (const ErrorCode error = request->Extract(kPageNumberProperty, &ScriptData::GetInt32, &number))
        return error;
    // The smallest number accepted is 1, which is stored as index 0.
    if (number < 1)
        return kInvalidScriptValueError;
    options->SetPageIndex(number - 1);
    return kSuccess;
}

ErrorCode TakeCrop(const IScriptRequestData* request, IImportDocOptions* options)
{
    ScriptID given = 0;
    if (const ErrorCode error = request->Extract(kPageCropProperty, &ScriptData::GetEnumeration, &given))
        return error;
    for (const auto& [enumerator, crop] : kCrops) {
        if (enumerator == given) {
            options->SetCropMode(crop);
            return kSuccess;
        }
    }
    // An enumerator outside the table fails and leaves the crop unchanged.
    return kFailure;
}

ErrorCode SetValue(ScriptID property, IScriptRequestData* request, const IImportDocOptions* options)
{
    // Asks for permission just for a placed page; the session's preferences can be set without it.
    if (HasInterface(options, IID_IPLACEDCONTENT) &&
        !ScriptUtils()->MayChangeImportOptions(request->GetRequestContext()))
        return ScriptErrors()->ReportReadOnly(request, property);

    const InterfacePtr<ICommand> command = NewSetImportDocOptionsCmd(options, options);
    const InterfacePtr<IImportDocOptions> changed(command);
    if (!changed)
        return kFailure;
    // AccessProperty lets two properties through to here, so whatever is not the page number is
    // the crop.
    const auto take = property == kPageNumberProperty ? TakePageNumber : TakeCrop;
    if (const ErrorCode error = take(request, changed))
        return error;
    // Made for a crop as well, with the page index that the command then holds. The sum is done in
    // 64 bits so that the largest index cannot overflow.
    if (const ErrorCode error = RefusePastLastPage(options, int64_t(changed->GetPageIndex()) + 1))
        return error;
    return CmdUtils::ProcessCommand(command);
}

/// The page number and the crop of a placed page, or of the next one to be placed.
class PWDCAttributesScriptProvider final : public PrefsScriptProvider {
public:
    explicit PWDCAttributesScriptProvider(IControllingUnknown* boss) : PrefsScriptProvider(boss)
    {
        DefinePreference(kImportDocPrefsObject, kImportDocPrefsProperty, kApplicationObject);
    }

    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override
    {
        // Properties other than the two handled here go to the base class.
        if (property != kPageNumberProperty && property != kPageCropProperty)
            return PrefsScriptProvider::AccessProperty(property, request, target);

        const InterfacePtr<IImportDocOptions> own(target);
        // A target with import options of its own is used directly; without them the request falls
        // to the session's preferences.
        const InterfacePtr<IImportDocOptions> options = own ? own : QuerySessionPreferences<IImportDocOptions>();
        if (options && request->IsPropertySet())
            return SetValue(property, request, options);

        // Missing options, a request that is neither get nor set, and a stored value that GetValue
        // cannot express all end in failure, with no data returned.
        const auto value = options && request->IsPropertyGet() ? GetValue(property, options) : std::nullopt;
        if (!value)
            return kFailure;
        request->AppendReturnData(target, property, *value);
        return kSuccess;
    }
};

} // namespace

REGISTER_IMPLEMENTATION(PWDCAttributesScriptProvider, kPWDCAttributesScriptProviderImpl);
