#pragma once

#include "sdk/objects/InterfacePtr.h"
#include "sdk/postscript/VRNDisplayRecord.h"
#include "sdk/streams/IXoStream.h"

/// Stores the samples of one image record in the document, as they come.
class ImageWriter {
public:
    ImageWriter(IDataBase* database, const VRNImage& image);

    void Append(const uint8_t* bytes, uint32_t count);
    /// Ends the stream and makes it the image of an image item.
    void Finish(const UIDRef& item);

private:
    /// Sets the image's attributes from its stream.
    void Describe() const;

    const UIDRef fImage;
    /// Null when the image object could not be made.
    InterfacePtr<IXoStream> fStream;
};
