/*
 * Makes documents of one file type importable as placed pages. The boss offers itself as an import
 * provider, answers by file name or by stream contents whether it can import, and then creates a
 * page item and has a command fill it. Which page and layers are taken comes from the session's
 * options, so these must be set before ImportThis runs.
 */
#include "components/pageitems/eps/pagewell/IOpenDocCopy.h"
#include "host/core/BossTable.h"
#include "host/document/sources/PlacingPages.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/PageItemCommands.h"
#include "sdk/objects/Services.h"
#include "sdk/placing/IImportProvider.h"
#include "sdk/placing/ImportServices.h"
#include "sdk/streams/IXoStream.h"

namespace {

constexpr const char* kExtension = "pwd";

class DocumentImportService final : public CServiceProvider {
public:
    using CServiceProvider::CServiceProvider;

    ServiceID GetServiceID() override { return kImportProviderService; }
};

/// Makes a placed page of the page that the session's options choose.
class DocumentImporter final : public CXoUnknown<IImportProvider> {
public:
    using CXoUnknown::CXoUnknown;

    int32_t CountFileTypes() const override { return 1; }
    uint32_t GetFileType(int32_t index) const override { return index == 0 ? FourCC("PWDC") : 0; }
    XoFlavor GetInternalFlavor() const override { return kPageItemFlavor; }
    int32_t CountExternalFlavors() const override { return 0; }
    ExternalFlavor GetExternalFlavor(int32_t) const override { return kNoExternalFlavor; }
    int32_t CountFormats() const override { return 1; }
    XoString GetFormatName(int32_t format) const override { return format == 0 ? "Pagewell" : ""; }
    // The comparison serves as the count: 1 for format 0, 0 for another.
    int32_t CountExtensions(int32_t format) const override { return format == 0; }
    XoString GetExtension(int32_t format, int32_t index) const override
    {
        return XoString::Plain(format == 0 && index == 0 ? kExtension : "");
    }

    ImportAbility CanImportThisFile(const PWFile& file) const override
    {
        return file.GetExtension().Compare(false, kExtension) == 0 ? kFullImport : kCannotImport;
    }

    /// A placed page cannot do without its link, so the stream must be a file's.
    ImportAbility CanImportThisStream(IXoStream* stream) override
    {
        // The file data is checked first, so a stream without it is refused unread.
        return HasInterface(stream, IID_IFILEDATA) && IsDocumentStream(stream) ? kFullImport : kCannotImport;
    }

    void ImportThis(IDataBase* database, IXoStream* stream, Vq::UIFlags uiFlags, UIDRef* imported,
                    const UIDRef* previous) override;
};

void DocumentImporter::ImportThis(IDataBase* database, IXoStream* stream, Vq::UIFlags uiFlags, UIDRef* imported,
                                  const UIDRef* previous)
{
    const ScopedSequence sequence("Import");
    const PWFile file = GetData<IFileData>(stream);
    const auto session = QuerySessionPreferences<IImportDocOptions>();
    const UIDRef item = CreatePageItem({database, kPagewellPageItemBoss, std::nullopt, DocumentBlendsInCMYK(database)});
    SetData<ILayerOptions>(item, GetData<ILayerOptions>(session));

    // When no copy can be had, the command opens the file itself and so reports why.
    const UsedDocCopy source(file, uiFlags);
    const InterfacePtr<ICommand> command = CmdUtils::CreateCommand(kImportDocCmdBoss);
    const InterfacePtr<IImportDocOptions> options(command);
    // Copied first; the item and source of this import are then set on top, so nothing from the
    // session can replace them.
    options->CopyFrom(session);
    options->SetItemRef(item);
    // The local source lives to the end of the method, thus throughout the command that uses its
    // document.
    options->SetSourceDocument(source.Get());
    const URI uri = UtilsBoss::QueryUtils<IURIUtils>()->FileToURI(file).value_or(URI());
    SetData<IImportFileCmdData>(command, {database, uri, uiFlags});
    // The command learns just whether there was an earlier item, not which.
    SetData<IBoolData>(command, previous != nullptr);
    // After a failure *imported keeps the value it had on entry.
    if (CmdUtils::ProcessCommand(command) == kSuccess)
        *imported = item;
}

HOST_IMPLEMENTATION(DocumentImportService);
HOST_IMPLEMENTATION(DocumentImporter);

const BossTable kBosses{
    Boss(kDocumentImporterBoss,
         {{IID_IVQSERVICEPROVIDER, Host("DocumentImportService")}, {IID_IIMPORTPROVIDER, Host("DocumentImporter")}}),
};

} // namespace

bool IsDocumentStream(IXoStream* stream)
{
    constexpr std::string_view kDatabaseSignature = "SQLite format 3", kApplicationID = "PWDC";
    constexpr size_t kApplicationIDOffset = 68;
    stream->Seek(0);
    // Reads 68 + 4 = 72 bytes. As the search below starts at 68, the four letters can match
    // nowhere but there, where SQLite keeps the application ID; a shorter header finds nothing.
    const std::string header = stream->ReadBytes(kApplicationIDOffset + kApplicationID.size());
    // Rewound so that whoever imports next reads from the start; the position the stream came with
    // is not kept.
    stream->Seek(0);
    return header.starts_with(kDatabaseSignature) && header.find(kApplicationID, kApplicationIDOffset) != header.npos;
}
