// The links between a QR code item and its data object.
#pragma once

#include "components/pageitems/eps/qrcode/QRCodeID.h"
#include "sdk/objects/DataInterfaces.h"
#include "sdk/objects/StoredReference.h"

/// On an EPS item: its QR data object, which is copied with it. The item's `IBoolData` marks it as a QR code.
using IQRCodeDataRef = IUIDData;
/// On a QR data object: the item that shows the code.
using IQRCodeFrameRef = IUIDData;

inline constexpr ClassID kQRCodeDataBosses[] = {kQREmailDataBoss, kQRHyperLinkDataBoss, kQRPlainTextDataBoss,
                                                kQRvCardDataBoss, kQRSMSDataBoss};

/// What `IQRCodeDataRef` promises: a data object of one of the kinds, which names the item back.
inline constexpr ReferencePromise kQRCodeDataPromise{kQRCodeDataBosses, IID_IQRCODEFRAMEREF};

/// The data object of an item that is marked as a QR code; none for any other item, and none when the item's
/// reference names anything but a data object that names the item back.
inline UIDRef GetQRCodeData(const UIDRef& item)
{
    if (!GetData<IBoolData>(item))
        return UIDRef::gNull;
    return FollowReference(item, GetData<IQRCodeDataRef>(item, IID_IQRCODEDATAREF), kQRCodeDataPromise);
}

/// An item owns the object that its `IQRCodeDataRef` names, and the host deletes and copies that object with it when
/// it keeps `kQRCodeDataPromise`. A reference to anything else is cleared, so that nothing can take it for the data.
inline void ForgetForeignQRCodeData(const UIDRef& item)
{
    const UID data = GetData<IQRCodeDataRef>(item, IID_IQRCODEDATAREF);
    if (data && !FollowReference(item, data, kQRCodeDataPromise))
        SetData<IQRCodeDataRef>(item, kInvalidUID, IID_IQRCODEDATAREF);
}

/// Marks an item as a QR code and links it with a data object of its database, in both directions.
inline void LinkQRCodeData(const UIDRef& item, UID data)
{
    SetData<IQRCodeDataRef>(item, data, IID_IQRCODEDATAREF);
    SetData<IBoolData>(item, true);
    SetData<IQRCodeFrameRef>(item.Sibling(data), item.GetUID(), IID_IQRCODEFRAMEREF);
}
