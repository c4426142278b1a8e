#pragma once

#include "sdk/engine/EngineTypes.h"
#include "sdk/objects/InterfacePtr.h"
#include "sdk/streams/IXoStream.h"
#include "sdk/values/PWFile.h"

#include <fmt/format.h>
#include <span>

/// The file of a print job. After a write has failed it takes no more, and `Close` tells.
class PostScriptWriter {
public:
    /// Throws `HostError` when the file cannot be made.
    explicit PostScriptWriter(const PWFile& file);

    void Write(std::string_view bytes);
    /// Writes `length` bytes of `source` from `offset` on; a file's are copied by the kernel.
    void Copy(IXoStream& source, int64_t offset, int64_t length);
    /// Writes a line of its own.
    template <class... Values>
    void Line(fmt::format_string<Values...> format, Values&&... values)
    {
        EndLine();
        Write(fmt::format(format, std::forward<Values>(values)...) + '\n');
    }
    /// Ends a line that has been begun.
    void EndLine();

    bool HasFailed() const { return fError != 0; }
    /// Throws `HostError` when any of the job is missing from the file.
    void Close();

private:
    void NoteFailure();

    InterfacePtr<IXoStream> fStream;
    bool fIsAtLineStart = true;
    int fError = 0;
};

/// Numbers with spaces between them, held to what an interpreter can read.
std::string PSNumbers(std::span<const float> values);
std::string PSNumbers(std::initializer_list<float> values);
std::string PSMatrix(const TDXMatrix& matrix);
/// A string in parentheses, of printable ASCII on one line.
std::string PSString(std::string_view bytes);
/// A name for a structuring comment: as it stands when it is one plain word, else as a string.
std::string DSCText(std::string_view name);
