// The files that a print job reads, as the host finds them through the links of the printed items, so that it can
// check them before it writes anything.
#pragma once

#include "sdk/print/PrintSettings.h"

#include <optional>
#include <vector>

class Document;

/// A file that a print of the document reads, or would read with other settings.
struct JobFile {
    enum class Role {
        /// The file that a printed item shows: an EPS, a picture, the source of a placed page.
        kGraphic,
        /// An image that the OPI comments of an EPS name.
        kOPIImage,
        /// A plate file of a DCS.
        kPlate,
        /// A file that a graphic inside a placed page links to, or that the placed page's copies of those links name.
        kInPlacedPage,
    };

    PWFile file;
    Role role = Role::kGraphic;
    /// Whether this job reads it; one that is missing then prints its graphic's proxy in its place. Of the plates of a
    /// DCS, a plate job reads only the one that it prints.
    bool isRead = false;
};

/// The files that the items on the printable layers of every page link to, each once, in the order of the pages and
/// of their items, and within a placed page those that its source links to as the source is now, at any depth; the
/// files of links that the document holds itself are left out.
std::vector<JobFile> ListJobFiles(const Document& document, const PrintSettings& settings);

/// The file of the list that writing `output` would replace: the same file on the same device, after symbolic links,
/// and for "-" the file that standard output leads to; or, where `output` does not exist, a missing one of that name,
/// for which a later print would take the job. Nothing when it is none of them.
std::optional<PWFile> FindJobFile(const std::vector<JobFile>& files, const PWFile& output);

/// Asks the user whether to print although files that the job reads are missing, and answers whether to go on. The
/// files are named by their bare names, and where two share one, from the document's folder. A
/// missing DCS plate is left to the engine, which tells of it itself. Where the user cancels, the global error is
/// `kCancel`; where no alert reaches the user, the print fails with an error that names the files.
bool ConfirmMissingJobFiles(const Document& document, const std::vector<JobFile>& files);
