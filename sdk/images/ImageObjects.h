// The images that a document stores, and how page items hold them.
#pragma once

#include "sdk/images/ImagesID.h"
#include "sdk/objects/DataInterfaces.h"

/// On a graphic item: its `kImageDataBoss` object, which is copied and deleted with it; none without an image.
using IImageReference = IData<UID, IID_IIMAGEREFERENCE.value>;
/// On an item whose image has a data link object: that object. The stand-in's items have none.
using IImageDataLinkReference = IData<UID, IID_IIMAGEDATALINKREFERENCE.value>;
/// On an image: the `kStreamObjectBoss` object that holds its bytes, and that it owns.
using IImageDataStream = IData<UID, IID_IIMAGEDATASTREAM.value>;
/// On an image: the class whose `IImageReadFormat` reads those bytes.
using IImageFormatClass = IData<ClassID, IID_IIMAGEFORMATCLASS.value>;

/// The images of a document that further items may take over; on the document's workspace.
class IImageList : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIMAGELIST;

    virtual void Add(UID image) = 0;
    virtual bool Contains(UID image) const = 0;
    virtual std::vector<UID> GetImages() const = 0;
};

/// Makes an image object and its empty stream object, by commands; null on failure.
UIDRef NewImageObject(IDataBase* database);

/// The image or proxy of an item; null when it has none.
UIDRef GetItemImage(const UIDRef& item);

/// Processes `kAttachImageCmdBoss` and then, without an error, `kRegisterImageCmdBoss`.
ErrorCode AttachImage(const UIDRef& item, UID image);
