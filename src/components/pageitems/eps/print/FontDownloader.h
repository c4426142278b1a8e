#pragma once

#include "components/pageitems/eps/print/PrintOutputCalls.h"
#include "components/pageitems/eps/print/XoPSPassThroughResServer.h"
#include "sdk/print/PrintSettings.h"

#include <set>
#include <string>

/// Writes the fonts that an EPS needs and does not carry into the print output.
class FontDownloader {
public:
    /// All of these but `itemFile`, the file of the item whose fonts are written, must outlive the downloader.
    FontDownloader(const PrintSettings& settings, IPrintOutput* output, const CTDXPrintPSResInfoClient& client,
                   XoPSPassThroughResServer& server, std::string itemFile);

    /// A font that cannot be written sets `kEPSFontDownloadError`, with its name and the item's file, and the others
    /// follow all the same.
    void DownloadNeededFonts(IEPSTagTable& tags);

private:
    void Download(const XoString& name);
    bool IsWanted(const XoString& name, const GYFontTraits& traits) const;
    void StreamProcSets(const GYFontTraits& traits);
    bool StreamMultipleMaster(const CGYFontDict& font, const GYFontTraits& traits) const;
    bool Generate(const CGYFontDict& font, const XoString& name) const;

    const PrintSettings& fSettings;
    IPrintOutput* fOutput;
    const CTDXPrintPSResInfoClient& fClient;
    XoPSPassThroughResServer& fServer;
    const std::string fItemFile;
    CNEXSimpleStream fStream;
    std::set<GYProcSet> fStreamedProcSets;
};
