#pragma once

#include "sdk/links/LinkID.h"
#include "sdk/objects/DataInterfaces.h"

/// What a link points at: a scheme and a path, which is kept unescaped.
struct URI {
    std::string scheme;
    std::string path;

    /// Whether it has a well-formed scheme and a path.
    bool VerifyURI() const;
    bool operator==(const URI&) const = default;
};

using IURIData = IData<URI, IID_IURIDATA.value>;

class IURIUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IURIUTILS;

    /// Nothing for an empty name.
    virtual std::optional<URI> FileToURI(const PWFile& file) const = 0;
    /// Nothing for a URI that names no file.
    virtual std::optional<PWFile> URIToFile(const URI& uri) const = 0;
    /// The last step of the path.
    virtual XoString GetDisplayName(const URI& uri) const = 0;
};

/// Knows the URIs of one kind of remote store, under `IID_ICLOUDURIUTILS` or `IID_IWEBURIUTILS`. The stand-in reaches
/// no such store, so it offers neither.
class IRemoteURIUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_ICLOUDURIUTILS;

    virtual bool IsOwnURI(const URI& uri) const = 0;
};

/// Makes sense of the file names that graphics hold, which were written on other machines.
class IFileUtils : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IFILEUTILS;

    /// A path with backslashes or colons between its steps, in this platform's form.
    virtual PWFile ConvertForeignPath(const XoString& path) const = 0;
    /// Takes a relative path from the folder of `base`. A file that is not there, but whose name is found in that
    /// folder, becomes that one. Nothing without a base.
    virtual std::optional<PWFile> ResolveAgainst(const PWFile& file, const PWFile* base) const = 0;
};
