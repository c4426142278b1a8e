#pragma once

#include "components/pageitems/eps/dsc/EPSCommentClients.h"
#include "components/pageitems/eps/dsc/scanner/DSCOptions.h"
#include "components/pageitems/eps/model/IEPSAttributes.h"
#include "sdk/support/DOSEPSBinaryHeader.h"

#include <memory>

class DSCHandler;
class DSCScanner;
class IEPSTagTable;
class IvrnServer_Stream;

enum CommentScanResult : int32_t { kCommentsScanned = 0, kNotPostScript = 3, kBadDOSHeader = 7 };

/// One scan of the comments of an EPS, for a tag table or for a parse server. Each server has a state of its own.
class EPSCommentServer {
public:
    /// Hands OPI images and DCS plates to a client, which must outlive the server.
    EPSCommentServer(EPSConversionClient& client, const EPSImportFlags& flags);
    /// Hands OPI images to a client, which must outlive the server.
    EPSCommentServer(EPSDisplayListClient& client, const EPSImportFlags& flags);
    /// Records tags. The flags word, the image editor's resources and the fonts that only "%%DocumentFonts:" names
    /// reach the table when the server is destroyed.
    EPSCommentServer(IEPSTagTable* table, const EPSImportFlags& flags);
    ~EPSCommentServer();

    /// Scans a stream from its position, as the continuation of the streams given before.
    CommentScanResult Parse(IvrnServer_Stream* stream);
    /// Scans a whole file of `length` bytes, which may begin with a DOS binary header.
    CommentScanResult ParseStream(IXoStream* stream, uint32_t length);

private:
    EPSCommentServer(std::unique_ptr<DSCHandler> handler, bool recordsTags, const EPSImportFlags& flags);

    void ResetScanner();
    CommentScanResult Scan(IvrnServer_Stream& stream, DOSEPSBinaryHeader::Section postScript);
    void FreeScanner();

    std::unique_ptr<DSCHandler> fHandler;
    const DSCOptions fOptions;
    std::unique_ptr<DSCScanner> fScanner;
};
