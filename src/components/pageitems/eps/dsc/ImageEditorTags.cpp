/*
 * Both answers come from the first creator record and the first archive image data record in the
 * item's tag table.
 */
#include "components/pageitems/eps/dsc/ImageEditorTags.h"

#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "sdk/objects/InterfacePtr.h"

bool IsFromImageEditor(const IXoUnknown* item)
{
    const InterfacePtr<IEPSTagTable> tags(item);
    XoString creator;
    return tags && tags->GetCreator(0, creator) == kTagFound && creator.Contains("Rastronix");
}

bool TagsPromiseImageEditorData(const IXoUnknown* item)
{
    XoString archiveName;
    ImageDataValues archiveValues;
    // This check goes first because it also proves that the item has a tag table, which the next
    // call uses unchecked.
    return IsFromImageEditor(item) &&
           InterfacePtr<IEPSTagTable>(item)->GetArchImageData(0, archiveName, archiveValues) == kTagNotFound;
}
