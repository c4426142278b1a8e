/*
 * Runs the pagewell command as a child process on one document. The constructor creates that
 * document with `new`, so the other methods can count on it. Try adds the document's name and
 * TryBare starts the process; Run turns a failure into an exception, and Info and Render build on
 * Run. RunSQL goes round the command and opens the file with SQLite.
 */
#include "tests/support/Pagewell.h"

#include <filesystem>
#include <sqlite3.h>

Pagewell::Pagewell(const Words& options)
{
    Words words{"new"};
    words.insert(words.end(), options.begin(), options.end());
    Run(words);
}

ProgramResult Pagewell::Try(Words words, std::string_view input) const
{
    // The name goes right after the verb, so {"info"} becomes {"info", "doc.pwd"}. There must be
    // at least one word, or this position lies past the end.
    words.insert(words.begin() + 1, "doc.pwd");
    return TryBare(words, input);
}

ProgramResult Pagewell::TryBare(const Words& words, std::string_view input) const
{
    const ScratchFolder temporary;
    // The sanitizers' usual status, 1, would pass for an orderly failure.
    Words arguments{"env", "TMPDIR=" + temporary.Path(), "ASAN_OPTIONS=exitcode=99", "UBSAN_OPTIONS=exitcode=99",
                    BuiltFile("bin/pagewell")};
    arguments.insert(arguments.end(), words.begin(), words.end());
    const ProgramResult result = RunProgram(arguments, input, folder.Path());
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path())) << "a temporary file was left behind";
    return result;
}

std::string Pagewell::Run(const Words& words, std::string_view input) const
{
    ProgramResult result = Try(words, input);
    if (result.status != 0)
        throw std::runtime_error(words.front() + " ended with " + std::to_string(result.status) + ": " + result.err);
    if (result.out.ends_with('\n'))
        result.out.pop_back();
    return result.out;
}

testing::AssertionResult Pagewell::Refuses(const Words& words, int status, const std::string& message,
                                           std::string_view input) const
{
    // ReadFile gives an empty string for a missing file, so a document absent both before and
    // after counts as unchanged.
    const std::string before = ReadFile(DocumentPath());
    const ProgramResult result = Try(words, input);
    const bool unchanged = ReadFile(DocumentPath()) == before;
    return testing::AssertionResult(result.status == status && result.err.find(message) != std::string::npos &&
                                    result.out.empty() && unchanged)
           << "status " << result.status << (unchanged ? ": " : ", document changed: ") << result.err << result.out;
}

nlohmann::json Pagewell::Info() const
{
    return nlohmann::json::parse(Run({"info"}));
}

nlohmann::json Pagewell::Item(const std::string& id) const
{
    // Kept in a variable because the loop refers into it. The comparison uses the ID's JSON text:
    // the number 12 matches "12", while a string ID would need its quotes.
    const nlohmann::json info = Info();
    for (const nlohmann::json& item : info["items"])
        if (item["id"].dump() == id)
            return item;
    return nullptr;
}

Picture Pagewell::Render(Words options) const
{
    options.insert(options.begin(), {"render", "-o", "page.png"});
    Run(options);
    return Picture::FromPNG(folder.Path("page.png"));
}

std::vector<std::string> Pagewell::RunSQL(const std::string& sql) const
{
    sqlite3* file = nullptr;
    // Without the create flag, a missing document is an error and not a new, empty database.
    const int opened = sqlite3_open_v2(DocumentPath().c_str(), &file, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite usually gives a handle even when opening fails. It must be closed then too, but only
    // after its message has been read below.
    const auto close = std::unique_ptr<sqlite3, int (*)(sqlite3*)>(file, sqlite3_close);
    std::vector<std::string> rows;
    char* error = nullptr;
    const auto addRow = [](void* rows, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(rows)->emplace_back(values[0] ? values[0] : "");
        return 0;
    };
    if (opened != SQLITE_OK || sqlite3_exec(file, sql.c_str(), addRow, &rows, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(file);
        sqlite3_free(error);
        throw std::runtime_error(sql + ": " + message);
    }
    return rows;
}
