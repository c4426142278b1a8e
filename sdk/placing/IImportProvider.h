// sdk/placing is how files and clipboard data become page items: the host asks every import provider how well it can
// read a stream, and hands the stream to the best.
#pragma once

#include "sdk/objects/IXoUnknown.h"
#include "sdk/placing/Flavors.h"
#include "sdk/placing/PlacingID.h"
#include "sdk/values/PWFile.h"

class IXoStream;

/// Makes page items of the files of some formats. Its boss provides `kImportProviderService`.
class IImportProvider : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IIMPORTPROVIDER;

    enum ImportAbility : int32_t { kCannotImport = 0, kPartialImport = 1, kFullImport = 2 };

    /// The four-character types of the files that it reads.
    virtual int32_t CountFileTypes() const = 0;
    virtual uint32_t GetFileType(int32_t index) const = 0;

    /// What it makes, and the kinds of clipboard data that it reads.
    virtual XoFlavor GetInternalFlavor() const = 0;
    virtual int32_t CountExternalFlavors() const = 0;
    virtual ExternalFlavor GetExternalFlavor(int32_t index) const = 0;

    /// The formats that it reads, each with its file name extensions. An index out of range answers an empty text.
    virtual int32_t CountFormats() const = 0;
    virtual XoString GetFormatName(int32_t format) const = 0;
    virtual int32_t CountExtensions(int32_t format) const = 0;
    virtual XoString GetExtension(int32_t format, int32_t index) const = 0;

    /// Judges a file by its name and type alone.
    virtual ImportAbility CanImportThisFile(const PWFile& file) const = 0;
    /// Judges a stream by its content, and may move its position.
    virtual ImportAbility CanImportThisStream(IXoStream* stream) = 0;

    /// Makes an item, or a frame around one, that is in nothing. `imported` is left without a UID when none was made;
    /// failures are the global error. `previous` is the item that the new one is to replace, or null.
    virtual void ImportThis(IDataBase* database, IXoStream* stream, Vq::UIFlags uiFlags, UIDRef* imported,
                            const UIDRef* previous) = 0;
};
