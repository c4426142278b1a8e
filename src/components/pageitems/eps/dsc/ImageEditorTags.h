// What an item's comments say about the image editor. `item` is any interface of the item.
#pragma once

class IXoUnknown;

/// Whether they name it as the creator.
bool IsFromImageEditor(const IXoUnknown* item);

/// Whether they also leave the pixels to be read directly, as those of an archive image are not.
bool TagsPromiseImageEditorData(const IXoUnknown* item);
