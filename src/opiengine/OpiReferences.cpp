/*
 * Turns a reference into two records, one for the file it names and one for the place that names
 * it, and has the host find the file and decide on the replacement. File records hang on the root
 * context's list, where references to the same file can share one. In a pre-scan the records are
 * only collected; OpiEndPrescan then resolves them in batches and asks for all decisions at once.
 * The output pass takes the decided records from the front of the list, in the order collected,
 * and asks the host singly about a reference that does not match.
 */
#include "opiengine/OpiReferences.h"

#include "opiengine/OpiErrors.h"
#include "opiengine/OpiPlateFile.h"
#include "sdk/support/ScopeExit.h"

namespace {

// Fonts alone are resources; every other reference type, an included file too, goes the way of an
// image.
OpiFileKind KindOf(const OpiReference& reference)
{
    return reference.type == OpiReferenceType::kFont ? OpiFileKind::kResource : OpiFileKind::kImage;
}

// An absent alternate name and an empty one both read as "", so `alternateValid` is compared as
// well to keep the two apart.
bool IsFileOf(const OpiImageFileRecord& file, const OpiReference& reference)
{
    return file.kind == KindOf(reference) && file.name.View() == reference.name &&
           file.alternateValid == reference.alternateName.has_value() &&
           file.alternateName.View() == reference.alternateName.value_or("");
}

bool IsRecordOf(const OpiPlacedImageRecord& placed, const OpiReference& reference)
{
    return placed.type == reference.type && placed.proxyFlags == reference.proxyFlags &&
           placed.includedWidth == reference.includedWidth && placed.includedHeight == reference.includedHeight &&
           IsFileOf(*placed.file, reference);
}

OpiImageFileRecord* OpiFindFileRecord(const OpiEngineContext& context, const OpiReference& reference)
{
    OpiImageFileRecord* file = context.root->files.First();
    while (file && !IsFileOf(*file, reference))
        file = file->next;
    return file;
}

/// Adds a record to the run's list; null without memory.
OpiImageFileRecord* OpiNewFileRecord(const OpiEngineContext& context, const OpiReference& reference)
{
    auto file = OpiNew<OpiImageFileRecord>(context.fileProcs);
    if (!file)
        return nullptr;
    file->kind = KindOf(reference);
    file->name.Assign(reference.name);
    file->alternateName.Assign(reference.alternateName.value_or(""));
    file->alternateValid = reference.alternateName.has_value();
    return context.root->files.Append(std::move(file));
}

OpiOwned<OpiPlacedImageRecord> OpiNewPlacedRecord(const OpiEngineContext& context, const OpiReference& reference,
                                                  OpiImageFileRecord& file)
{
    // The record only points at the file record, which must outlive it. The plate name is the one
    // current now, when the reference is met.
    return OpiNew<OpiPlacedImageRecord>(context.fileProcs,
                                        OpiPlacedImageRecord{.type = reference.type,
                                                             .file = &file,
                                                             .plateName = context.plateName,
                                                             .proxyFlags = reference.proxyFlags,
                                                             .includedWidth = reference.includedWidth,
                                                             .includedHeight = reference.includedHeight});
}

/// Gives the record the first reader that accepts its file, if any does.
OpiCode OpiSelectImageReader(const OpiEngineContext& context, OpiImageFileRecord& file)
{
    const char* path = file.resolvedPath.CStr();
    OpiOwnedStream stream;
    if (const OpiCode code = OpiOpenStream(context.fileProcs, path, stream))
        return OpiReportOpenError(context, path, code);
    // The readers are asked in the order of the host's list and the first to accept wins. One that
    // does not know the format passes the file on, while any other error ends the search.
    for (const ImageReaderProcs* reader : std::span(context.callbacks.readerList, context.callbacks.readerCount)) {
        if (context.options.skipPostScriptReaders && reader->isPostScript())
            continue;
        ImageInfo* info = nullptr;
        const ImageReaderCode code =
            reader->getFileInfo(&context.fileProcs, stream.get(), path, kImageReaderRefuseScreens, &info);
        if (code == kImageReaderNotThisFormat)
            continue;
        if (code)
            return OpiReportReaderError(context, *reader, path, code);
        // The reader is handed the host's procedures for its memory, so the host's `free` releases
        // the info.
        file.imageInfo = {info, {context.fileProcs.free}};
        file.reader = reader;
        break;
    }
    // Getting here without a reader is no error: OpiIdentifyFile takes the null `reader` as the
    // sign to try the file as PostScript.
    return kOpiNoError;
}

/// Finds out whether a resolved image file is a raster image or PostScript.
OpiCode OpiIdentifyFile(const OpiEngineContext& context, OpiImageFileRecord& file)
{
    if (file.kind != OpiFileKind::kImage || file.resolvedPath.Empty())
        return kOpiNoError;
    if (const OpiCode code = OpiSelectImageReader(context, file); code || file.reader)
        return code;
    return OpiMakePlateInfo(context, file.resolvedPath.CStr(), file.plateInfo);
}

// Together with ResourceFiles, holds what differs between images and fonts: the request's type,
// how it is filled and which callback gets it. ResolveOne and ResolveAll are written once over
// both.
struct ImageFiles {
    using Request = OpiImageFileRequest;
    static constexpr OpiFileKind kKind = OpiFileKind::kImage;

    static Request RequestFor(const OpiImageFileRecord& file)
    {
        return {.name = file.name, .alternateName = file.alternateName, .alternateValid = file.alternateValid};
    }
    static OpiCode Ask(const OpiEngineContext& context, Request* first, uint32_t)
    {
        return context.callbacks.resolveImageFiles(context.options.hostData, first);
    }
};

struct ResourceFiles {
    using Request = OpiResourceFileRequest;
    static constexpr OpiFileKind kKind = OpiFileKind::kResource;

    static Request RequestFor(const OpiImageFileRecord& file) { return {.name = OpiResourceName(file.name.View())}; }
    static OpiCode Ask(const OpiEngineContext& context, Request* first, uint32_t count)
    {
        return context.callbacks.resolveResourceFiles(context.options.hostData, first, nullptr, count);
    }
};

template <class Files>
OpiCode ResolveOne(const OpiEngineContext& context, OpiImageFileRecord& file)
{
    typename Files::Request request = Files::RequestFor(file);
    const OpiCode code = Files::Ask(context, &request, 0);
    file.resolvedPath = request.resolvedPath;
    return code ? code : OpiIdentifyFile(context, file);
}

OpiCode OpiResolveOneFile(const OpiEngineContext& context, OpiImageFileRecord& file)
{
    return file.kind == OpiFileKind::kResource ? ResolveOne<ResourceFiles>(context, file)
                                               : ResolveOne<ImageFiles>(context, file);
}

/// Calls `visit(file, index)` for the run's files of one kind, and answers how many they are.
template <class Visitor>
size_t ForEachFile(const OpiEngineContext& context, OpiFileKind kind, Visitor visit)
{
    size_t index = 0;
    for (OpiImageFileRecord* file = context.root->files.First(); file; file = file->next) {
        // The index counts files of this kind only: in a list of image, font, image, the images
        // get 0 and 1. ResolveAll matches requests to files by this index, so the list must not
        // change between its passes.
        if (file->kind == kind)
            visit(*file, index++);
    }
    return index;
}

/// Resolves all files of one kind with one call of the host.
template <class Files>
OpiCode ResolveAll(const OpiEngineContext& context)
{
    OpiArray<typename Files::Request> requests;
    // A first pass with an empty visitor counts the files, so the array gets its full size before
    // its elements are linked by address.
    if (!requests.Allocate(context.fileProcs, ForEachFile(context, Files::kKind, [](auto&, size_t) {})))
        return OpiReportNoMemory(context);
    if (requests.empty())
        return kOpiNoError;
    ForEachFile(context, Files::kKind, [&](const OpiImageFileRecord& file, size_t index) {
        requests[index] = Files::RequestFor(file);
        requests[index].next = index + 1 < requests.size() ? &requests[index + 1] : nullptr;
    });
    OpiCode code = Files::Ask(context, requests.data(), requests.size());
    ForEachFile(context, Files::kKind, [&](OpiImageFileRecord& file, size_t index) {
        if (code == kOpiNoError) {
            file.resolvedPath = requests[index].resolvedPath;
            code = OpiIdentifyFile(context, file);
        }
        // With an empty path the code came from the host's call itself, not from identifying this
        // file, and is passed on instead of being cleared.
        if (code == kOpiKeepProxy && !file.resolvedPath.Empty()) {
            // One file that is of no use must not cost the whole output: it counts as not found.
            file.resolvedPath = {};
            code = kOpiNoError;
        }
    });
    return code;
}

OpiCode OpiCollectReference(OpiEngineContext& context, const OpiReference& reference)
{
    OpiImageFileRecord* file = OpiFindFileRecord(context, reference);
    if (!file)
        file = OpiNewFileRecord(context, reference);
    auto placed = file ? OpiNewPlacedRecord(context, reference, *file) : nullptr;
    if (!placed)
        return OpiReportNoMemory(context);
    context.placed.Append(std::move(placed));
    return kOpiNoError;
}

OpiCode DecideOn(OpiEngineContext& context, const OpiReference& reference, OpiOwned<OpiPlacedImageRecord>& placed)
{
    // Without `useResolvedPaths` a file met before keeps its earlier path and only the decision is
    // asked for anew; with it, each reference gets a new record and a new search.
    OpiImageFileRecord* file = context.options.useResolvedPaths ? nullptr : OpiFindFileRecord(context, reference);
    if (!file) {
        file = OpiNewFileRecord(context, reference);
        if (const OpiCode code = file ? OpiResolveOneFile(context, *file) : OpiReportNoMemory(context))
            return code;
    }
    placed = OpiNewPlacedRecord(context, reference, *file);
    if (!placed)
        return OpiReportNoMemory(context);
    // The host gets a list linked by `next`. A reused record may sit in the middle of the run's
    // list, so its link is cut for this call and put back afterwards; otherwise the host would be
    // shown unrelated files.
    const ScopedValue<OpiImageFileRecord*> onlyThisFile(file->next, nullptr);
    return context.callbacks.decideReplacements(context.options.hostData, file, placed.get());
}

} // namespace

OpiCode OpiAddReference(OpiEngineContext& context, const OpiReference& reference,
                        OpiOwned<OpiPlacedImageRecord>& placed)
{
    if (context.prescanning)
        return OpiCollectReference(context, reference);
    // When the pre-scan collected A and C and the output pass meets A, B, C, then B does not match
    // the front record C, is decided on by itself, and leaves C in place for its own reference.
    if (!context.placed.First() || !IsRecordOf(*context.placed.First(), reference))
        return DecideOn(context, reference, placed);
    placed = context.placed.TakeFirst();
    return kOpiNoError;
}

OpiCode OpiEndPrescan(OpiEngineContext& context)
{
    // Resolving comes first, because the host is to decide on records whose paths are already
    // filled in. The first failure returns before any decision is asked for.
    for (const auto resolve : {ResolveAll<ResourceFiles>, ResolveAll<ImageFiles>}) {
        if (const OpiCode code = resolve(context))
            return code;
    }
    return context.callbacks.decideReplacements(context.options.hostData, context.files.First(),
                                                context.placed.First());
}
