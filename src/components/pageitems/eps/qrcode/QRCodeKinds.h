#pragma once

#include "components/pageitems/eps/qrcode/IQRCodeKindData.h"
#include "sdk/objects/InterfacePtr.h"

/// One kind of payload.
struct QRCodeKind {
    ClassID commandBoss;
    const char* commandName;
    ClassID dataBoss;
    /// The interface that holds the fields, on both bosses.
    XoIID fields;
    /// Copies the fields from one boss of the kind to another.
    void (*copyFields)(const IXoUnknown* from, const IXoUnknown* to);

    template <class Fields>
    static constexpr QRCodeKind Of(ClassID commandBoss, const char* commandName, ClassID dataBoss)
    {
        return {commandBoss, commandName, dataBoss, Fields::kDefaultIID,
                [](const IXoUnknown* from, const IXoUnknown* to) {
                    InterfacePtr<Fields>(to)->CopyFrom(InterfacePtr<Fields>(from));
                }};
    }
};

inline constexpr QRCodeKind kQRCodeKinds[] = {
    QRCodeKind::Of<IQREmailData>(kCreateQRCodeEmailCmdBoss, "$$$/Command/Create Email QR Code", kQREmailDataBoss),
    QRCodeKind::Of<IQRvCardData>(kCreateQRCodevCardCmdBoss, "$$$/Command/Create vCard QR Code", kQRvCardDataBoss),
    QRCodeKind::Of<IQRSMSData>(kCreateQRCodeSmsCmdBoss, "$$$/Command/Create SMS QR Code", kQRSMSDataBoss),
    QRCodeKind::Of<IQRHyperLinkData>(kCreateQRCodeHyperLinkCmdBoss, "$$$/Command/Create Link QR Code",
                                     kQRHyperLinkDataBoss),
    QRCodeKind::Of<IQRPlainTextData>(kCreateQRCodePlainTextCmdBoss, "$$$/Command/Create Text QR Code",
                                     kQRPlainTextDataBoss),
};

/// The kind that has `boss` in that role, or null.
inline const QRCodeKind* FindQRCodeKind(ClassID QRCodeKind::*role, ClassID boss)
{
    for (const QRCodeKind& kind : kQRCodeKinds)
        if (kind.*role == boss)
            return &kind;
    return nullptr;
}
