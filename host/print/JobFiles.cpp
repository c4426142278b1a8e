#include "host/print/JobFiles.h"

#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "host/core/PathKind.h"
#include "host/document/Document.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/sources/PageUsage.h"
#include "sdk/ui/CAlert.h"

#include <fmt/core.h>
#include <map>
#include <set>
#include <sys/stat.h>

namespace {

using Role = JobFile::Role;

/// What the job reads of one printed item's files.
struct ItemReading {
    bool isDCS = false;
    bool readsOwnFile = true;
    bool readsOPIImages = false;
};

ItemReading ReadingOf(const UIDRef& item, const PrintSettings& settings)
{
    // Pictures share the attributes of an EPS, but only an EPS, with its comments in a tag table, is passed through.
    const InterfacePtr<IEPSAttributes> eps(item);
    if (!eps || !InterfacePtr<IEPSTagTable>(item))
        return {};
    // An omitted EPS is only named in the job, for an OPI server to put in.
    const bool readsOwnFile = !settings.omitsEPS;
    return {.isDCS = (eps->GetFlags() & kEPSDCSFlag) != 0,
            .readsOwnFile = readsOwnFile,
            .readsOPIImages = readsOwnFile && settings.replacesOPIImages && eps->GetImportFlag3()};
}

bool IsMissing(const PWFile& file)
{
    return IsFolderOrDevice(file) || !FileUtils::DoesFileExist(file);
}

class JobFileList {
public:
    JobFileList(const Document& document, const PrintSettings& settings)
        : fSettings(settings), fLinks(UtilsBoss::QueryUtils<ILinkUtils>())
    {
        for (int32_t number = 1; number <= document.GetPageCount(); ++number) {
            const UIDRef page = document.GetPage(number);
            const UIDList items = GetChildren(page);
            for (const UID uid : items.UIDs()) {
                // As the draw manager prints only these.
                if (const Layer layer = GetLayerOf(page.Sibling(uid)); layer.visible && layer.printable)
                    AddItem(page.Sibling(uid));
            }
        }
    }

    std::vector<JobFile> Take() { return std::move(fFiles); }

private:
    void AddItem(const UIDRef& item)
    {
        const ItemReading reading = ReadingOf(item, fSettings);
        if (const InterfacePtr<ILinkObject> owner{item}) {
            for (const UID uid : owner->GetLinks())
                AddLink(item, item.Sibling(uid), reading);
        }
        const UIDList children = GetChildren(item);
        for (const UID child : children.UIDs())
            AddItem(item.Sibling(child));
    }

    void AddLink(const UIDRef& item, const UIDRef& link, const ItemReading& reading)
    {
        const InterfacePtr<ILink> itemLink(link);
        if (!itemLink)
            return;
        const InterfacePtr<ILinkResource> resource = QueryResource(link);
        const bool isHeld = resource && resource->GetState() == ILinkResource::kEmbedded;
        const std::optional<PWFile> file = AddLinkFile(link, Role::kGraphic, reading.readsOwnFile);
        // The files that a graphic names are read only through the graphic's own data.
        const bool readsNamed = reading.readsOwnFile && (isHeld || (file && !IsMissing(*file)));
        if (reading.isDCS && file)
            AddPlateFiles(item, *file, readsNamed && fSettings.IsSeparating());
        for (const UID uid : itemLink->GetChildLinks()) {
            const UIDRef child = link.Sibling(uid);
            if (const InterfacePtr<ILink> childLink{child}; !childLink || childLink->GetParentLink() != link.GetUID())
                continue;
            const InterfacePtr<ILinkResource> named = QueryResource(child);
            if (GetData<ISourceLink>(child) != 0)
                // A placed page is printed from its drawing, which shows each graphic from its own file, and neither
                // replaces OPI images nor picks DCS plates; the files that those graphics name are labelled.
                AddLinkFile(child, Role::kInPlacedPage, readsNamed && named && named->GetLabel().IsEmpty());
            else if (reading.isDCS)
                AddLinkFile(child, Role::kPlate, readsNamed && fSettings.IsSeparating());
            else
                AddLinkFile(child, Role::kOPIImage, readsNamed && reading.readsOPIImages);
        }
    }

    /// The plates of a DCS in files of their own, which the engine finds beside the DCS under their bare names.
    void AddPlateFiles(const UIDRef& item, const PWFile& dcs, bool isRead)
    {
        const InterfacePtr<IEPSTagTable> tags(item);
        XoString plate, name;
        for (int32_t index = 0; tags && tags->GetDCSPlateFile(index, plate, name) == kTagFound; ++index) {
            const std::string path = name.GetPlatformString();
            const std::string bare = path.substr(path.find_last_of("/\\:") + 1);
            if (bare.empty() || bare == "." || bare == "..")
                continue;
            PWFile file = dcs.GetParent();
            FileUtils::AppendPath(&file, bare);
            AddFile(file, Role::kPlate, isRead);
        }
    }

    static InterfacePtr<ILinkResource> QueryResource(const UIDRef& link)
    {
        return InterfacePtr<ILinkResource>(link.Sibling(InterfacePtr<ILink>(link)->GetResource()));
    }

    /// The file of a link that the document does not hold itself.
    std::optional<PWFile> AddLinkFile(const UIDRef& link, Role role, bool isRead)
    {
        const InterfacePtr<ILinkResource> resource = QueryResource(link);
        if (!resource || resource->GetState() == ILinkResource::kEmbedded)
            return std::nullopt;
        const std::optional<PWFile> file = fLinks->GetFileOfLink(link);
        if (file && !file->IsEmpty())
            AddFile(*file, role, isRead);
        return file;
    }

    void AddFile(const PWFile& file, Role role, bool isRead)
    {
        // By the path as the link gives it: comparing files however they are spelled would cost each pair a look at
        // the disk.
        const auto [entry, isNew] = fIndex.try_emplace({file.GetPath(), role}, fFiles.size());
        if (isNew)
            fFiles.push_back({file, role, isRead});
        else
            fFiles[entry->second].isRead |= isRead;
    }

    const PrintSettings& fSettings;
    const InterfacePtr<ILinkUtils> fLinks;
    std::vector<JobFile> fFiles;
    std::map<std::pair<std::string, Role>, size_t> fIndex;
};

std::string ListNames(const std::vector<PWFile>& files)
{
    std::string names;
    for (const PWFile& file : files)
        names += (names.empty() ? "" : ", ") + file.GetFileName().GetPlatformString();
    return names;
}

} // namespace

std::vector<JobFile> ListJobFiles(const Document& document, const PrintSettings& settings)
{
    return JobFileList(document, settings).Take();
}

std::optional<PWFile> FindJobFile(const std::vector<JobFile>& files, const PWFile& output)
{
    struct stat written {};
    const bool exists = stat(output.GetPath().c_str(), &written) == 0;
    for (const JobFile& entry : files) {
        struct stat read {};
        const bool isThere = stat(entry.file.GetPath().c_str(), &read) == 0;
        const bool isSame = exists ? isThere && read.st_dev == written.st_dev && read.st_ino == written.st_ino
                                   : !isThere && entry.file == output;
        if (isSame)
            return entry.file;
    }
    return std::nullopt;
}

bool ConfirmMissingJobFiles(const std::vector<JobFile>& files)
{
    std::vector<PWFile> missing;
    std::set<std::string> named;
    for (const JobFile& entry : files) {
        if (entry.isRead && entry.role != Role::kPlate && IsMissing(entry.file) &&
            named.insert(entry.file.GetPath()).second)
            missing.push_back(entry.file);
    }
    if (missing.empty())
        return true;

    const bool isOne = missing.size() == 1;
    const std::string what =
        fmt::format("{} linked {} missing: {}.", missing.size(), isOne ? "file is" : "files are", ListNames(missing));
    if (!CAlert::AlertsAreShown()) {
        ErrorUtils::SetFirstError(kFailure, XoString::Plain(what));
        return false;
    }
    const std::string question =
        fmt::format("{} {} in {} place. Print anyway?", what, isOne ? "Its proxy prints" : "Their proxies print",
                    isOne ? "its" : "their");
    if (CAlert::ModalAlert(XoString::Plain(question), "OK", "Cancel", kNullString, 1, CAlert::kQuestionIcon) == 1)
        return true;
    ErrorUtils::SetFirstError(kCancel);
    return false;
}
