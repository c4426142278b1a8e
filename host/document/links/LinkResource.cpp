#include "host/core/DataImplementations.h"
#include "sdk/links/ILink.h"
#include "sdk/streams/StreamUtil.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileScheme = "file";

class LinkResource final : public CXoUnknown<ILinkResource> {
public:
    using CXoUnknown::CXoUnknown;

    URI GetURI() const override
    {
        const std::string nearby = (DocumentFolder() / fRelativePath).lexically_normal();
        const bool found = !fRelativePath.empty() && FileUtils::DoesFileExist(PWFile(nearby));
        return found ? URI{kFileScheme, nearby} : fURI;
    }

    void SetURI(const URI& uri) override
    {
        PreDirty();
        fURI = uri;
        fRelativePath = IsFile() ? fs::path(uri.path).lexically_relative(DocumentFolder()).string() : "";
        fStamp = FileUtils::GetStamp(File()).value_or(FileStamp());
    }

    State GetState() const override
    {
        return fEmbedded ? kEmbedded : FileUtils::DoesFileExist(File()) ? kAvailable : kMissing;
    }
    void MarkEmbedded() override { SetIfChanged(fEmbedded, true); }
    FileStamp GetStamp() const override { return fStamp; }
    XoString GetDisplayName() const override { return PWFile(fURI.path).GetFileName(); }
    XoString GetLabel() const override { return fLabel; }
    void SetLabel(const XoString& label) override { SetIfChanged(fLabel, label); }
    bool CanCreateStream() const override { return GetState() == kAvailable; }
    InterfacePtr<IXoStream> CreateReadStream() const override
    {
        return fEmbedded ? nullptr : StreamUtil::CreateFileStreamRead(File());
    }

    void ReadWrite(IXoStream* stream)
    {
        stream->XferAll(fURI.scheme, fURI.path, fRelativePath, fStamp.modified, fStamp.size, fLabel, fEmbedded);
    }

private:
    bool IsFile() const { return fURI.scheme == kFileScheme; }
    PWFile File() const { return IsFile() ? PWFile(GetURI().path) : PWFile(); }
    fs::path DocumentFolder() const
    {
        const IDataBase* database = GetDataBase(this);
        return database && database->GetFile() ? database->GetFile()->GetParent().GetPath() : "";
    }

    URI fURI;
    /// From the document's folder, so that a document can move together with its graphics.
    std::string fRelativePath;
    FileStamp fStamp;
    XoString fLabel;
    bool fEmbedded = false;
};

class URIUtils final : public CXoUnknown<IURIUtils> {
public:
    using CXoUnknown::CXoUnknown;

    std::optional<URI> FileToURI(const PWFile& file) const override
    {
        return file.IsEmpty() ? std::nullopt : std::optional(URI{kFileScheme, file.Absolute().GetPath()});
    }
    std::optional<PWFile> URIToFile(const URI& uri) const override
    {
        return uri.scheme == kFileScheme ? std::optional(PWFile(uri.path)) : std::nullopt;
    }
    XoString GetDisplayName(const URI& uri) const override { return PWFile(uri.path).GetFileName(); }
};

class ForeignFileUtils final : public CXoUnknown<IFileUtils> {
public:
    using CXoUnknown::CXoUnknown;

    PWFile ConvertForeignPath(const XoString& path) const override
    {
        std::string text = path.GetPlatformString();
        std::replace_if(
            text.begin(), text.end(), [](char letter) { return letter == '\\' || letter == ':'; }, '/');
        // A leading colon marks a relative path.
        return PWFile(path.GetPlatformString().starts_with(':') ? text.substr(1) : text);
    }

    std::optional<PWFile> ResolveAgainst(const PWFile& file, const PWFile* base) const override
    {
        if (!base || base->IsEmpty())
            return std::nullopt;
        const fs::path folder = base->Absolute().GetParent().GetPath();
        const PWFile named(folder / file.GetPath()), beside(folder / file.GetFileName().GetPlatformString());
        return !FileUtils::DoesFileExist(named) && FileUtils::DoesFileExist(beside) ? beside : named;
    }
};

using URIData = TransientData<IURIData>;

HOST_IMPLEMENTATION(LinkResource);
HOST_IMPLEMENTATION(URIUtils);
HOST_IMPLEMENTATION(ForeignFileUtils);
HOST_IMPLEMENTATION(URIData);

const BossTable kBosses{
    Boss(kLinkResourceBoss, {{IID_ILINKRESOURCE, Host("LinkResource")}}),
    AddTo(kUtilsBoss, {{IID_IURIUTILS, Host("URIUtils")}, {IID_IFILEUTILS, Host("ForeignFileUtils")}}),
};

} // namespace

bool URI::VerifyURI() const
{
    const auto isSchemeLetter = [](unsigned char letter) {
        return std::isalnum(letter) || letter == '+' || letter == '-' || letter == '.';
    };
    return !scheme.empty() && std::all_of(scheme.begin(), scheme.end(), isSchemeLetter) && !path.empty() &&
           path.find('\0') == std::string::npos;
}
