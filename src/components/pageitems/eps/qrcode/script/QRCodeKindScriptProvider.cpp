/*
 * Serves script requests on the QR codes of one kind, with the differences between kinds read from
 * fKind. A create method either resolves a target and a swatch and has CreateCode make the
 * finished code, or builds a bare data object and links it to an item. Property requests are
 * matched against the field table and run its getter or setter on the data object, with the swatch
 * handled beside the table. The collection methods find that data object by following the
 * reference on the item.
 */
#include "components/pageitems/eps/qrcode/script/QRCodeKindScriptProvider.h"

#include "components/pageitems/eps/qrcode/IQRCodeDataRef.h"
#include "components/pageitems/eps/qrcode/script/QRCodeScriptID.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/script/IPageItemScriptUtils.h"
#include "sdk/script/IScriptUtils.h"
#include "sdk/swatches/ISwatchUtils.h"

#include <algorithm>

namespace {

/// A code that is asked of a page goes into a new frame on it.
ErrorCode CreateTargetFrame(IScriptRequestData* request, const IScript* page, UIDRef* target)
{
    // The container is looked up from the hierarchy of the page or spread, and without one no
    // frame is attempted.
    const auto container = UtilsBoss::QueryUtils<IItemContainerUtils>()->QueryContainer(InterfacePtr<IHierarchy>(page));
    if (!container)
        return kNoContainerScriptError;
    ScriptList frames;
    const ErrorCode error = UtilsBoss::QueryUtils<IScriptFrameUtils>()->CreateFrame(request, container, frames);
    // When no frame comes back, `target` keeps the invalid UID that the caller gave it.
    if (!frames.empty())
        *target = GetUIDRef(frames.front());
    return error;
}

/// Where the code of a create method that is called on `object` goes. Without a UID it stays held for placing.
ErrorCode ResolveQRCodeScriptTarget(IScriptRequestData* request, const IScript* object, UIDRef* target)
{
    const auto isOneOf = [&](std::initializer_list<ScriptID> types) {
        return std::any_of(types.begin(), types.end(),
                           [&](ScriptID type) { return object->IsObjectType(type, request->GetRequestContext()); });
    };
    *target = UIDRef(GetDataBase(object), kInvalidUID);
    if (isOneOf({kPageObject, kSpreadObject, kMasterSpreadObject}))
        return CreateTargetFrame(request, object, target);
    // An object of none of these types, nor of those above, keeps the invalid UID but still
    // carries its database, which the swatch lookup needs.
    if (isOneOf({kTextFrameObject, kPageItemObject, kGraphicObject}))
        *target = GetUIDRef(object);
    return kSuccess;
}

/// Leaves `swatch` alone when the request names none.
ErrorCode ReadSwatchArgument(IScriptRequestData* request, IDataBase* database, UID* swatch)
{
    ScriptData value;
    // A failed extraction counts as an argument that was not given, so the create goes on with the
    // swatch it had.
    if (request->ExtractRequestData(kQRSwatchProperty, &value) != kSuccess)
        return kSuccess;
    *swatch = UtilsBoss::QueryUtils<ISwatchScriptUtils>()->GetSwatch(database, value);
    // A swatch that was given but resolves to no UID is an error, unlike one that is absent.
    return *swatch ? kSuccess : ScriptErrors()->ReportInvalid(request, kQRSwatchProperty);
}

UID FindSwatch(IDataBase* database, const XoString& name)
{
    return UtilsBoss::QueryUtils<ISwatchUtils>()->FindSwatch(database, name);
}

/// The empty name stands for the default colour.
ErrorCode SetSwatchName(IScriptRequestData* request, const IScript* data, const XoString& name)
{
    const UID swatch = FindSwatch(GetDataBase(data), name);
    // The check comes before the data object is touched, so a name that is refused leaves the old
    // swatch in place.
    if (!swatch && !name.IsEmpty())
        return ScriptErrors()->ReportInvalid(request, kQRSwatchProperty);
    InterfacePtr<IQRCodeMetaData>(data)->SetSwatchUID(swatch);
    return kSuccess;
}

ErrorCode ReturnText(IScriptRequestData* request, IScript* target, ScriptID property, const XoString& text)
{
    request->AppendReturnData(target, property, ScriptData().SetWideString(text.GetWideString()));
    return kSuccess;
}

} // namespace

// The result of Extract is dropped, so callers cannot tell a missing argument from an empty one.
XoString ReadTextArgument(const IScriptRequestData* request, ScriptID argument)
{
    XoString text;
    request->Extract(argument, &ScriptData::GetXoString, &text);
    return text;
}

// The create method of the kind makes the symbol as well, while kCreateMethod makes just the data
// object. Other methods go to the base class.
ErrorCode QRCodeKindScriptProvider::HandleMethod(ScriptID method, IScriptRequestData* request, IScript* target)
{
    if (method == fKind.createMethod)
        return CreateItem(request, target);
    if (method == kCreateMethod)
        return CreateDataObject(request, target);
    return CScriptProvider::HandleMethod(method, request, target);
}

ErrorCode QRCodeKindScriptProvider::AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target)
{
    const auto field = std::find_if(fKind.fields.begin(), fKind.fields.end(),
                                    [property](const QRCodeScriptField& row) { return row.property == property; });
    const bool isSwatch = property == kQRSwatchProperty;
    // The swatch is common to all kinds and has no row in the field table, so it is tested apart.
    // A property that is neither goes to the base class before the target is examined.
    if (field == fKind.fields.end() && !isSwatch)
        return RepresentScriptProvider::AccessProperty(property, request, target);
    // The getters and setters call through the data interface without a check of their own, so a
    // target that lacks it must be turned away here.
    if (!HasInterface(target, IID_IQRCODEMETADATA) || !HasInterface(target, fKind.dataInterface))
        return kFailure;

    if (request->IsPropertyGet())
        return isSwatch ? GetSwatchName(request, target) : ReturnText(request, target, property, field->get(target));
    // A request that is neither a get nor a set succeeds without any effect.
    if (!request->IsPropertySet())
        return kSuccess;

    XoString text;
    // A set needs a readable text: here a failed extraction ends the request, whereas the create
    // methods take it as an empty field.
    if (const ErrorCode error = request->Extract(property, &ScriptData::GetXoString, &text))
        return error;
    if (isSwatch)
        return SetSwatchName(request, target, text);
    field->set(target, text);
    return kSuccess;
}

int32_t QRCodeKindScriptProvider::GetNumObjects(const IScriptRequestData*, IScript* parent)
{
    return QueryDataOf(parent) ? 1 : 0;
}

// The index is ignored because an item has at most one object of the kind. On failure the list is
// left as it was.
ErrorCode QRCodeKindScriptProvider::AppendNthObject(const IScriptRequestData*, IScript* parent, int32_t,
                                                    ScriptList& objects)
{
    const InterfacePtr<IScript> data = QueryDataOf(parent);
    if (!data)
        return kFailure;
    objects.push_back(data);
    return kSuccess;
}

// Follows the data reference of the item, naming the boss class of this kind and the frame
// reference as the link back. The interface test then decides, so an item gives null where its
// data is not of this kind.
InterfacePtr<IScript> QRCodeKindScriptProvider::QueryDataOf(const IScript* item) const
{
    const InterfacePtr<IScript> data(
        FollowReference(GetUIDRef(item), GetData<IQRCodeDataRef>(item, IID_IQRCODEDATAREF),
                        {.classes = std::span(&fKind.dataBoss, 1), .backLink = IID_IQRCODEFRAMEREF}));
    return HasInterface(data, fKind.dataInterface) ? data : nullptr;
}

ErrorCode QRCodeKindScriptProvider::CreateItem(IScriptRequestData* request, IScript* object) const
{
    UIDRef target;
    UID swatch;
    if (const ErrorCode error = ResolveQRCodeScriptTarget(request, object, &target))
        return error;
    if (const ErrorCode error = ReadSwatchArgument(request, target.GetDataBase(), &swatch))
        return error;
    // The UID that comes back serves only as the sign of success.
    if (CreateCode(UtilsBoss::QueryUtils<Facade::IBarcodeFacade>(), request, target, swatch))
        return kSuccess;
    // The facade refuses some creates without an error. The message of one that it did set is translated already.
    return ErrorUtils::HasError() ? ErrorUtils::XoGetGlobalErrorCode() : kFailure;
}

ErrorCode QRCodeKindScriptProvider::CreateDataObject(IScriptRequestData* request, IScript* object) const
{
    // On a get, the object called is taken to stand below the item, so the new data goes to its
    // parent. Any other request, and any kind with alwaysLinksToCalledObject, uses the object
    // itself.
    const bool linksToParent = request->IsPropertyGet() && !fKind.alwaysLinksToCalledObject;
    const UIDRef item =
        linksToParent ? GetUIDRef(object->QueryParent(IID_ISCRIPT, request->GetRequestContext())) : GetUIDRef(object);
    // Nothing has been created yet, so an item that cannot hold a data reference fails without
    // leaving an object behind.
    if (!InterfacePtr<IQRCodeDataRef>(item, IID_IQRCODEDATAREF))
        return kFailure;
    XoString swatchName;
    const ErrorCode swatchError = request->Extract(kQRSwatchProperty, &ScriptData::GetXoString, &swatchName);
    // A missing swatch is accepted and leaves the name empty; any other extraction error is
    // reported as an invalid argument.
    if (swatchError != kSuccess && swatchError != kMissingScriptValueError)
        return ScriptErrors()->ReportInvalid(request, kQRSwatchProperty, swatchError);

    const auto data = CreateObject<IQRCodeMetaData>(item.GetDataBase(), fKind.dataBoss);
    // Each field is written, and an argument that was not passed is stored as empty text.
    for (const QRCodeScriptField& field : fKind.fields)
        field.set(data, ReadTextArgument(request, field.property));
    data->SetSwatchUID(FindSwatch(item.GetDataBase(), swatchName));
    // An item has one data object, and nothing else would ever delete the one that it had.
    item.GetDataBase()->DeleteUID(GetQRCodeData(item).GetUID());
    // The link comes after the deletion because the old object is found through the item. Linking
    // first would make that lookup find the new one.
    LinkQRCodeData(item, GetUID(data));
    request->AppendReturnData(object, kCreateMethod, ScriptData(InterfacePtr<IScript>(data)));
    return kSuccess;
}

ErrorCode QRCodeKindScriptProvider::GetSwatchName(IScriptRequestData* request, IScript* data) const
{
    const UIDRef swatch(GetDataBase(data), InterfacePtr<IQRCodeMetaData>(data)->GetSwatchUID());
    // The swatch counts as missing when its UID leads to no script object. Kinds with
    // readsMissingSwatch go on to the name lookup, and the others set an error.
    if (!InterfacePtr<IScript>(swatch) && !fKind.readsMissingSwatch)
        return ErrorUtils::SetFirstError(kFailure, kQRCodeNoSwatchKey);
    return ReturnText(request, data, kQRSwatchProperty, UtilsBoss::QueryUtils<ISwatchUtils>()->GetSwatchName(swatch));
}
