// host/document/placing brings files and clipboard data into a document through the import providers. Each operation
// is one sequence: after a failure, which is the global error, it answers no item and the document is as it was.
#pragma once

#include "sdk/objects/InterfacePtr.h"
#include "sdk/placing/IImportProvider.h"
#include "sdk/values/Geometry.h"

#include <span>

/// A format that a loaded import provider reads, as the place dialog offers it, with the extensions of its files.
struct PlaceableFormat {
    XoString name;
    std::vector<XoString> extensions;
};

/// Every format of every import provider, in the order that they are asked.
std::vector<PlaceableFormat> ListPlaceableFormats();

/// The kinds in which clipboard data is offered. A file's stream is offered in none, and to every provider.
using ClipboardFlavors = std::span<const ExternalFlavor>;

/// A new instance of the provider that reads the stream best, or null. Clipboard data goes only to a provider that
/// makes page items of one of its flavours. The stream is left at its start.
InterfacePtr<IImportProvider> FindImportProvider(IXoStream* stream, ClipboardFlavors clipboard = {});

/// Makes an item that is in nothing, linked to the stream's file when it has one. The provider may have put a frame
/// around it. `previous` is the graphic that it is going to replace.
UIDRef ImportStream(IDataBase* database, IXoStream* stream, Vq::UIFlags uiFlags, const UIDRef& previous = {},
                    ClipboardFlavors clipboard = {});

/// The graphic of an imported item: what its frame holds, or the item itself.
UIDRef GraphicOf(const UIDRef& imported);

/// Puts an imported item on a page with its top left at a point, and answers its graphic. A graphic without a frame
/// gets one.
UIDRef PutOnPage(const UIDRef& imported, const UIDRef& page, const XoPoint& topLeft);

/// `ImportStream`, then `PutOnPage`.
UIDRef PlaceStream(IXoStream* stream, const UIDRef& page, const XoPoint& topLeft, Vq::UIFlags uiFlags);

/// Imports a stream in the place of a graphic, or of a frame's content, and answers the new graphic. The frame stays as
/// it is, and the new graphic has the top left and the scale of the old one.
UIDRef ReplaceGraphic(const UIDRef& item, IXoStream* stream, Vq::UIFlags uiFlags);

/// Imports each modified file again; its item keeps its UID and its bounds. Links to missing files stay as they are.
ErrorCode UpdateLinks(IDataBase* database, Vq::UIFlags uiFlags);
