#include "app/Verb.h"

#include "app/CommandRun.h"
#include "host/core/PathKind.h"
#include "sdk/streams/StreamUtil.h"

#include <cstring>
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

InterfacePtr<IXoStream> VerbContext::OpenInput(const PWFile& file)
{
    SetSubject(file);
    InterfacePtr<IXoStream> stream =
        IsFolderOrDevice(file) ? InterfacePtr<IXoStream>() : StreamUtil::CreateFileStreamRead(file);
    if (!stream)
        throw HostError(DescribeUnreadable(file));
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
