/*
 * Turns a database into an SQLite file and back. Read looks at the file's first bytes itself,
 * opens it read-only, checks its format numbers, and makes all the objects before it fills them
 * from their streams, converting older data on the way. Save writes a complete new file, which
 * takes the place of the old one only after its connection is closed. Connection and Statement own
 * the SQLite handles and turn the statuses they check into a HostError with a text for the user.
 */
#include "host/core/DataBaseFile.h"

#include "host/core/FormatConversion.h"
#include "host/core/PathKind.h"
#include "host/core/ReplacingFile.h"
#include "sdk/support/ByteReader.h"

#include <cstring>
#include <fmt/core.h>
#include <sqlite3.h>

namespace {

// Save writes this number and kFormat into the file, and CheckHeader demands exactly the same
// ones. Changing either shuts out the documents saved before.
constexpr uint32_t kApplicationID = FourCC("PWDC");
constexpr uint32_t kFormat = 1;

// The INSERT statements below give their values by position, so the order of the columns must
// match them.
constexpr const char* kSchema = R"(
    CREATE TABLE document (last_uid INTEGER NOT NULL);
    CREATE TABLE formats (plugin INTEGER PRIMARY KEY, major INTEGER NOT NULL, minor INTEGER NOT NULL);
    CREATE TABLE objects (uid INTEGER PRIMARY KEY, class INTEGER NOT NULL);
    CREATE TABLE streams (uid INTEGER NOT NULL, interface INTEGER NOT NULL, implementation INTEGER NOT NULL,
                          bytes BLOB NOT NULL);
)";

/// What a document that cannot be read is called at first.
constexpr const char* kUnreadable = "The file is not a Pagewell document, or it is damaged";

/// Our own words for a status of the database's that is not success.
std::string DescribeStatus(sqlite3* handle, int status)
{
    // The low byte of an extended status is its primary code. SQLITE_IOERR_READ is 266, and 266 &
    // 0xFF is 10, which is SQLITE_IOERR.
    switch (status & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_MISMATCH:
        return "its structure is broken";
    case SQLITE_TOOBIG:
        return "a part of it is too large";
    case SQLITE_NOMEM:
        return "there is not enough memory";
    case SQLITE_FULL:
        return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "another program holds it";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "it may not be written";
    case SQLITE_INTERRUPT:
        return "the work was interrupted";
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: {
        // The system's own reason tells more than SQLite's status does. There may be no handle to
        // ask, and 0 means that the system gave no reason.
        const int reason = handle ? sqlite3_system_errno(handle) : 0;
        return reason ? std::strerror(reason) : "the file cannot be reached";
    }
    default:
        return "the file cannot be used";
    }
}

/// What the first bytes of a database file tell of its kind and of its length.
struct FileHeader {
    static constexpr size_t kLength = 100;
    // The length is given because the null byte at the end belongs to the magic; without it the
    // view would stop after 15 characters.
    static constexpr std::string_view kMagic{"SQLite format 3\0", 16};

    bool isDataBase = false;
    /// Whether the file ends before the header does, or before the pages that the header counts.
    bool isCutShort = false;

    static FileHeader Read(const PWFile& file, int64_t fileSize)
    {
        std::string bytes(kLength, '\0');
        const std::unique_ptr<FILE, int (*)(FILE*)> opened(fopen(file.GetPath().c_str(), "rbe"), fclose);
        if (!opened)
            return {};
        // A short file yields fewer bytes, and the string shrinks to what was really read.
        bytes.resize(fread(bytes.data(), 1, bytes.size(), opened.get()));
        if (bytes.size() < kLength) {
            // What there is of the header begins as ours does.
            const std::string_view start = std::string_view(bytes).substr(0, kMagic.size());
            // A file that holds only "SQLite for" is ours but cut short. An empty one must be
            // ruled out by itself, since every text starts with the empty text.
            const bool isOurs = !bytes.empty() && kMagic.starts_with(start);
            return {.isDataBase = isOurs, .isCutShort = isOurs};
        }
        ByteReader in(AsBytes(bytes));
        FileHeader header{.isDataBase = AsText(in.Bytes(kMagic.size())) == kMagic};
        // A page size of 1 stands for 65536.
        const uint16_t sizeField = in.U16BE();
        // The field has two bytes, in which 65536 does not fit.
        const uint32_t pageSize = sizeField == 1 ? 65536 : sizeField;
        // Byte 24 holds the counter of changes, and the count of pages follows it at byte 28.
        in.Seek(24);
        const uint32_t changes = in.U32BE(), pages = in.U32BE();
        // Byte 92 repeats the change counter as it was when the page count was written; if the two
        // differ, the count proves nothing. Ten pages of 4096 bytes need 40960, so a file of 36864
        // is cut short. The product is taken in 64 bits, as 65536 pages of 65536 bytes would wrap
        // to 0 in 32.
        in.Seek(92);
        // The count of pages holds when it was written with the latest change.
        header.isCutShort = in.Ok() && in.U32BE() == changes && int64_t(pages) * pageSize > fileSize;
        return header;
    }
};

// Owns the SQLite handle and words its errors. Each Statement keeps a reference to its connection,
// which must therefore outlive it.
class Connection {
public:
    /// `failure` begins the text of every error.
    Connection(const PWFile& file, int mode, std::string failure) : fFailure(std::move(failure))
    {
        // An absolute path is never taken for a URI or for ":memory:".
        sqlite3* opened = nullptr;
        const int status = sqlite3_open_v2(file.Absolute().GetPath().c_str(), &opened, mode, nullptr);
        // SQLite mostly hands out a handle even when opening fails. It is owned before the check,
        // so that it is closed when the check throws, and DescribeStatus can still ask it for the
        // reason.
        fHandle.reset(opened);
        Check(status);
    }

    sqlite3* Handle() const { return fHandle.get(); }
    void Run(const std::string& sql) const { Check(sqlite3_exec(Handle(), sql.c_str(), nullptr, nullptr, nullptr)); }

    void Require(bool condition, std::string_view reason) const
    {
        if (!condition)
            throw HostError(fmt::format("{} ({}).", fFailure, reason));
    }
    int Check(int status) const
    {
        // SQLite meets a file of another kind only when it first reads it, and its words for that are its own.
        if (status == SQLITE_NOTADB)
            throw HostError("The file is not a Pagewell document.");
        // A step answers SQLITE_ROW or SQLITE_DONE when it works, so these pass as well as
        // SQLITE_OK. The status is returned for Statement::Next, which has to tell them apart.
        Require(status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE,
                DescribeStatus(fHandle.get(), status));
        return status;
    }

private:
    std::string fFailure;
    // sqlite3_close refuses to close while a statement is not yet finalized, another reason why
    // statements must go first.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> fHandle{nullptr, sqlite3_close};
};

class Statement {
public:
    Statement(const Connection& connection, const char* sql) : fConnection(connection)
    {
        sqlite3_stmt* prepared = nullptr;
        connection.Check(sqlite3_prepare_v2(connection.Handle(), sql, -1, &prepared, nullptr));
        fHandle.reset(prepared);
    }

    // True while there is a row to read, false after the last; a failure throws, so a loop over
    // rows cannot mistake it for the end.
    bool Next() { return fConnection.Check(sqlite3_step(fHandle.get())) == SQLITE_ROW; }
    uint32_t Number(int column) const { return static_cast<uint32_t>(sqlite3_column_int64(fHandle.get(), column)); }
    std::string Bytes(int column) const
    {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(fHandle.get(), column));
        // SQLite gives a null pointer for an empty blob. The bytes are copied because the pointer
        // holds only until the next step.
        return bytes ? std::string(bytes, sqlite3_column_bytes(fHandle.get(), column)) : std::string();
    }

    template <class... Values>
    void Insert(const Values&... values)
    {
        // SQLite counts parameters from 1, hence the increment before each use. The fold binds the
        // values from left to right.
        int column = 0;
        (fConnection.Check(Bind(++column, values)), ...);
        Next();
        // Without the reset, binding the values of the next row would fail.
        sqlite3_reset(fHandle.get());
    }

private:
    // Bound as 64 bits because SQLite's 32-bit binding is signed: 4294967295 would be stored as
    // -1.
    int Bind(int column, uint32_t number) { return sqlite3_bind_int64(fHandle.get(), column, number); }
    int Bind(int column, const std::string& bytes)
    {
        // SQLITE_STATIC means that SQLite makes no copy. The bytes belong to Insert's caller and
        // last until the row is written, and the next Insert binds new ones before it steps.
        return sqlite3_bind_blob64(fHandle.get(), column, bytes.data(), bytes.size(), SQLITE_STATIC);
    }

    const Connection& fConnection;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> fHandle{nullptr, sqlite3_finalize};
};

// Answers 0 when there is no row. A document without its last UID thus gets 0, and AddStoredObject
// then refuses every object.
uint32_t SingleNumber(const Connection& connection, const char* sql)
{
    Statement statement(connection, sql);
    return statement.Next() ? statement.Number(0) : 0;
}

void CheckHeader(const Connection& connection)
{
    // A view could make a query of ours run for ever.
    sqlite3_db_config(connection.Handle(), SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    connection.Require(SingleNumber(connection, "PRAGMA application_id") == kApplicationID, "unknown format");
    connection.Require(SingleNumber(connection, "PRAGMA user_version") == kFormat, "unknown version");
}

FormatConversion ReadFormats(const Connection& connection)
{
    FormatConversion conversion;
    for (Statement rows(connection, "SELECT plugin, major, minor FROM formats"); rows.Next();)
        connection.Require(conversion.AddStoredFormat({PluginID(rows.Number(0)), rows.Number(1), rows.Number(2)}),
                           "a plug-in's data has an unknown format");
    return conversion;
}

void WriteFormats(const Connection& connection)
{
    // The formats are the present ones, even for a document read in an older format, since its
    // data was converted then and is now written anew.
    Statement formats(connection, "INSERT INTO formats VALUES (?, ?, ?)");
    for (const FormatVersion& format : FormatConversion::PresentFormats())
        formats.Insert(format.plugIn.value, format.majorNumber, format.minorNumber);
}

void WriteObjects(const Connection& connection, const DataBase& database)
{
    Statement(connection, "INSERT INTO document VALUES (?)").Insert(database.GetLastUID().value);
    // Both statements are prepared once and used again for every row. An object that stores
    // nothing still gets its row in objects.
    Statement objects(connection, "INSERT INTO objects VALUES (?, ?)");
    Statement streams(connection, "INSERT INTO streams VALUES (?, ?, ?, ?)");
    for (const auto& [uid, object] : database.GetObjects()) {
        objects.Insert(uid.value, object->GetClass().value);
        for (const XoIID iid : object->StoredInterfaces()) {
            const StoredData data = object->Store(iid);
            streams.Insert(uid.value, iid.value, data.implementation.value, data.bytes);
        }
    }
}

} // namespace

std::unique_ptr<DataBase> DataBaseFile::Read(const PWFile& file)
{
    const std::optional<FileStamp> stamp = FileUtils::GetStamp(file);
    if (!stamp)
        throw HostError(DescribeUnreadable(file, "There is no such document."));
    // The database would take a file that is cut short for one that is damaged inside.
    const FileHeader header = FileHeader::Read(file, stamp->size);
    if (!header.isDataBase)
        throw HostError("The file is not a Pagewell document.");
    if (header.isCutShort)
        throw HostError(fmt::format("{} (it is cut short).", kUnreadable));
    const Connection connection(file, SQLITE_OPEN_READONLY, kUnreadable);
    // One transaction for all that is read, which takes the file's lock once and sees one state of it.
    connection.Run("BEGIN");
    CheckHeader(connection);
    const FormatConversion conversion = ReadFormats(connection);

    auto database = std::make_unique<DataBase>();
    database->SetFile(file);
    // Must come before the objects, because AddStoredObject refuses a UID beyond the last one.
    database->SetLastUID(UID(SingleNumber(connection, "SELECT last_uid FROM document")));
    for (Statement rows(connection, "SELECT uid, class FROM objects"); rows.Next();)
        connection.Require(database->AddStoredObject(UID(rows.Number(0)), ClassID(rows.Number(1))), "unknown object");
    // The streams come in no particular order, so all the objects have to exist by now.
    for (Statement rows(connection, "SELECT uid, interface, implementation, bytes FROM streams"); rows.Next();) {
        BossObject* object = database->Find(UID(rows.Number(0)));
        StoredData data{ImplementationID(rows.Number(2)), rows.Bytes(3)};
        // The order counts: the object must be there before its class is asked for, and the data
        // must be converted before it is restored. If any step fails, the exception discards the
        // half-read database.
        connection.Require(object && conversion.Convert(object->GetClass(), data) &&
                               object->Restore(XoIID(rows.Number(1)), data),
                           "an object cannot be read");
    }
    // Adding the objects has marked the database as modified, though it still matches its file.
    database->SetModified(false);
    return database;
}

void DataBaseFile::Save(DataBase& database, const PWFile& file)
{
    ReplacingFile replacement(file, ReplacingFile::Writer::kNamedFile);
    {
        const Connection connection(replacement.GetFile(), SQLITE_OPEN_READWRITE, "The document cannot be saved");
        // SQLite does not let the journal mode or the synchronous setting change inside a
        // transaction, so both come before BEGIN. A rollback journal is not needed, since a
        // replacement that fails never takes the document's place.
        connection.Run(fmt::format("PRAGMA journal_mode = OFF; PRAGMA synchronous = NORMAL; BEGIN;"
                                   "PRAGMA application_id = {}; PRAGMA user_version = {}; {}",
                                   kApplicationID, kFormat, kSchema));
        WriteFormats(connection);
        WriteObjects(connection, database);
        connection.Run("COMMIT");
    }
    // The block has closed the connection by now, so SQLite is done with the file before it is
    // moved into place.
    replacement.Commit();
    // Reached only after success: a failed save leaves the database modified and with its earlier
    // file.
    database.SetFile(file);
    database.SetModified(false);
}
