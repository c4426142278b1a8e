#include "host/print/JobFiles.h"

#include "components/pageitems/eps/dsc/IEPSTagTable.h"
#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "components/pageitems/eps/pagewell/IImportDocOptions.h"
#include "components/pageitems/eps/pagewell/IOpenDocCopy.h"
#include "host/core/PathKind.h"
#include "host/document/Document.h"
#include "sdk/commands/ErrorUtils.h"
#include "sdk/document/IDocument.h"
#include "sdk/document/IHierarchy.h"
#include "sdk/links/ILinkUtils.h"
#include "sdk/session/ISession.h"
#include "sdk/sources/PageUsage.h"
#include "sdk/ui/CAlert.h"

#include <algorithm>
#include <fmt/core.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Role = JobFile::Role;

/// What the job reads of one printed item's files.
struct ItemReading {
    Role role = Role::kGraphic;
    bool isDCS = false;
    bool readsOwnFile = true;
    bool readsOPIImages = false;
    bool readsPlates = false;
};

/// A placed page is printed from its drawing, which shows each graphic from its own file, and neither replaces OPI
/// images nor picks DCS plates.
ItemReading ReadingOf(const UIDRef& item, const PrintSettings& settings, bool isInPlacedPage)
{
    // Pictures share the attributes of an EPS, but only an EPS, with its comments in a tag table, is passed through.
    const InterfacePtr<IEPSAttributes> eps(item);
    const bool isEPS = eps && InterfacePtr<IEPSTagTable>(item);
    const bool isDCS = isEPS && (eps->GetFlags() & kEPSDCSFlag) != 0;
    if (isInPlacedPage)
        return {.role = Role::kInPlacedPage, .isDCS = isDCS};
    if (!isEPS)
        return {};
    // An omitted EPS is only named in the job, for an OPI server to put in.
    return {.isDCS = isDCS,
            .readsOwnFile = !settings.omitsEPS,
            .readsOPIImages = settings.replacesOPIImages && eps->GetImportFlag3(),
            .readsPlates = settings.IsSeparating()};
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
        for (int32_t number = 1; number <= document.GetPageCount(); ++number)
            AddPage(document.GetPage(number));
    }

    std::vector<JobFile> Take() { return std::move(fFiles); }

private:
    /// Deeper than this, placed pages are not followed: no user nests so far.
    static constexpr size_t kMostNesting = 16;

    void AddPage(const UIDRef& page)
    {
        const UIDList items = GetChildren(page);
        for (const UID uid : items.UIDs()) {
            // As the draw manager prints only these.
            if (const Layer layer = GetLayerOf(page.Sibling(uid)); layer.visible && layer.printable)
                AddItem(page.Sibling(uid));
        }
    }

    void AddItem(const UIDRef& item)
    {
        const ItemReading reading = ReadingOf(item, fSettings, !fSources.empty());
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
        const std::optional<PWFile> file = AddLinkFile(link, reading.role, reading.readsOwnFile);
        // The files that a graphic names are read only through the graphic's own data.
        const bool readsNamed = reading.readsOwnFile && (isHeld || (file && !IsMissing(*file)));
        const auto namedRole = [&](Role role) { return reading.role == Role::kGraphic ? role : reading.role; };
        if (reading.isDCS && file)
            AddPlateFiles(item, *file, namedRole(Role::kPlate), readsNamed && reading.readsPlates);
        for (const UID uid : itemLink->GetChildLinks()) {
            const UIDRef child = link.Sibling(uid);
            if (const InterfacePtr<ILink> childLink{child}; !childLink || childLink->GetParentLink() != link.GetUID())
                continue;
            // The copies of the links inside a placed page tell what its source showed when it was last updated; what
            // the print reads is found in the source as it is now.
            if (GetData<ISourceLink>(child) != 0)
                AddLinkFile(child, Role::kInPlacedPage, false);
            else if (reading.isDCS)
                AddLinkFile(child, namedRole(Role::kPlate), readsNamed && reading.readsPlates);
            else
                AddLinkFile(child, namedRole(Role::kOPIImage), readsNamed && reading.readsOPIImages);
        }
        if (const InterfacePtr<IImportDocOptions> placed{item}; placed && file && readsNamed)
            AddPlacedPage(*file, placed->GetPageIndex());
    }

    /// The page that a placed page shows, as the print draws it: from the hidden copy of its source as the file is now.
    void AddPlacedPage(const PWFile& source, int32_t pageIndex)
    {
        const std::string path = source.Absolute().GetPath();
        if (fSources.size() >= kMostNesting || std::find(fSources.begin(), fSources.end(), path) != fSources.end())
            return;
        const UsedDocCopy copy(source, Vq::kSuppressUI);
        const InterfacePtr<IPageList> pages(copy.Get());
        if (!pages || pageIndex < 0 || pageIndex >= pages->GetPageCount())
            return;
        fSources.push_back(path);
        AddPage(GetUIDRef(pages).Sibling(pages->GetNthPageUID(pageIndex)));
        fSources.pop_back();
    }

    /// The plates of a DCS in files of their own, which the engine finds beside the DCS under their bare names.
    void AddPlateFiles(const UIDRef& item, const PWFile& dcs, Role role, bool isRead)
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
            AddFile(file, role, isRead);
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
    /// The sources of the placed pages that are being looked into, the outermost first.
    std::vector<std::string> fSources;
    std::map<std::pair<std::string, Role>, size_t> fIndex;
};

/// Each file by its bare name, or, where another has the same, as `info` names it: from the document's folder.
std::string ListNames(const std::vector<PWFile>& files, const PWFile& folder)
{
    std::map<std::string, int> shared;
    for (const PWFile& file : files)
        ++shared[file.GetFileName().GetPlatformString()];
    std::string names;
    for (const PWFile& file : files) {
        const std::string bare = file.GetFileName().GetPlatformString();
        names += (names.empty() ? "" : ", ") + (shared[bare] > 1 ? NameFromFolder(file, folder) : bare);
    }
    return names;
}

PWFile FolderOf(const Document& document)
{
    const PWFile* file = document.GetDataBase()->GetFile();
    return file ? file->GetParent() : PWFile();
}

} // namespace

std::vector<JobFile> ListJobFiles(const Document& document, const PrintSettings& settings)
{
    return JobFileList(document, settings).Take();
}

std::optional<PWFile> FindJobFile(const std::vector<JobFile>& files, const PWFile& output)
{
    // Standard output, which "-" names, is written in place.
    struct stat written {};
    const bool exists =
        output.GetPath() == "-" ? fstat(STDOUT_FILENO, &written) == 0 : stat(output.GetPath().c_str(), &written) == 0;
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

bool ConfirmMissingJobFiles(const Document& document, const std::vector<JobFile>& files)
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
    const std::string what = fmt::format("{} linked {} missing: {}.", missing.size(), isOne ? "file is" : "files are",
                                         ListNames(missing, FolderOf(document)));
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
