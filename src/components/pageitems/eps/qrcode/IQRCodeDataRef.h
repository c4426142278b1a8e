// The links between a QR code item and its data object.
#pragma once

#include "components/pageitems/eps/qrcode/QRCodeID.h"
#include "sdk/objects/DataInterfaces.h"

/// On an EPS item: its QR data object, which is copied with it. The item's `IBoolData` marks it as a QR code.
using IQRCodeDataRef = IUIDData;
/// On a QR data object: the item that shows the code.
using IQRCodeFrameRef = IUIDData;

/// The data object of an item that is marked as a QR code; for any other item it has no UID.
inline UIDRef GetQRCodeData(const UIDRef& item)
{
    return item.Sibling(GetData<IBoolData>(item) ? GetData<IQRCodeDataRef>(item, IID_IQRCODEDATAREF) : kInvalidUID);
}

/// Marks an item as a QR code and links it with a data object of its database, in both directions.
inline void LinkQRCodeData(const UIDRef& item, UID data)
{
    SetData<IQRCodeDataRef>(item, data, IID_IQRCODEDATAREF);
    SetData<IBoolData>(item, true);
    SetData<IQRCodeFrameRef>(item.Sibling(data), item.GetUID(), IID_IQRCODEFRAMEREF);
}
