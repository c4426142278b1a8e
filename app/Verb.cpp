#include "app/Verb.h"

#include "app/CommandRun.h"
#include "sdk/streams/StreamUtil.h"

#include <cstring>
#include <filesystem>
#include <png.h>

namespace {

std::map<std::string, const VerbRow*>& Rows()
{
    static std::map<std::string, const VerbRow*> rows;
    return rows;
}

} // namespace

VerbRow::VerbRow(const char* itsName, Kind itsKind, const char* itsSummary, std::unique_ptr<Verb> (*maker)())
    : name(itsName), kind(itsKind), summary(itsSummary), make(maker)
{
    Rows()[name] = this;
}

const std::map<std::string, const VerbRow*>& VerbRow::All()
{
    return Rows();
}

void ItemPlace::Declare(Usage& usage)
{
    usage.Add("--page", "N", "The page that takes the item; 1 by default", page);
    usage.Add("--at", "X,Y", "Its top left, in points from the page's; 0,0 by default", point);
}

Document& VerbContext::GetDocument() const
{
    return *fRun.fDocument;
}

Vq::UIFlags VerbContext::GetUIFlags() const
{
    return fRun.fTerminal.options.quiet ? Vq::kSuppressUI : Vq::kFullUI;
}

void VerbContext::SetSubject(const PWFile& file)
{
    fRun.fSubject = file;
}

namespace {

/// What the path names, when it is not a file that can be read.
std::string_view DescribeUnreadable(const PWFile& file)
{
    std::error_code error;
    switch (std::filesystem::status(file.GetPath(), error).type()) {
    case std::filesystem::file_type::not_found:
        return "File not found.";
    case std::filesystem::file_type::regular:
        return "The file cannot be read.";
    case std::filesystem::file_type::directory:
        return "It is a folder, not a file.";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "It is a device, not a file.";
    case std::filesystem::file_type::socket:
        return "It is a socket, not a file.";
    default:
        return error ? "The path cannot be looked at." : "It is not a file.";
    }
}

} // namespace

InterfacePtr<IXoStream> VerbContext::OpenInput(const PWFile& file)
{
    SetSubject(file);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file.GetPath(), error);
    // A device could be read without end; a pipe is read as a file.
    const bool isFolderOrDevice = std::filesystem::is_directory(status) || std::filesystem::is_block_file(status) ||
                                  std::filesystem::is_character_file(status);
    InterfacePtr<IXoStream> stream =
        isFolderOrDevice ? InterfacePtr<IXoStream>() : StreamUtil::CreateFileStreamRead(file);
    if (!stream)
        throw HostError(std::string(DescribeUnreadable(file)));
    return stream;
}

void VerbContext::PrintLine(const std::string& line)
{
    fRun.fResults += line + '\n';
}

PWFile VerbContext::AddOutput(const PWFile& target)
{
    if (fRun.fDocument && target == fRun.fDocumentFile)
        throw HostError("The output would replace the document.");
    return fRun.fOutputs.emplace_back(target).GetFile();
}

void VerbContext::WritePNG(const PWFile& target, int32_t width, int32_t height, const uint8_t* rgb)
{
    const auto cannotWrite = [&](const char* reason) {
        return HostError("Cannot write " + target.GetPath() + ": " + reason + ".");
    };
    // Opened here, since libpng removes a file of its own after a failure, even a device.
    const std::unique_ptr<FILE, int (*)(FILE*)> file(fopen(AddOutput(target).GetPath().c_str(), "wbe"), fclose);
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = uint32_t(width),
                    .height = uint32_t(height),
                    .format = PNG_FORMAT_RGB,
                    .flags = PNG_IMAGE_FLAG_FAST};
    if (file && !png_image_write_to_stdio(&image, file.get(), 0, rgb, 0, nullptr))
        throw cannotWrite(image.message);
    if (!file || fflush(file.get()) != 0)
        throw cannotWrite(strerror(errno));
}
