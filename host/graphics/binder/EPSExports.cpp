/*
 * Lets plug-ins make containers for their EPS artwork and for their answers about PostScript
 * resources, and call methods on them. Each exporter publishes a factory table, which wraps a
 * client object, and then a table of methods, which the binder files under the class name.
 * `kExports` runs both when the binder is first used.
 */
#include "host/graphics/Port.h"
#include "host/graphics/binder/EPSContainer.h"
#include "host/graphics/binder/Serve.h"

namespace {

void ExportEPSContainers(Binder& binder)
{
    TDXNewEPSClientProcs factory;
    // `EPSContainer` keeps a copy of the callbacks, so the caller's table need not outlive this
    // call, but the client must live until `deleteClient` is called.
    Serve(factory.NewEPSClient, [](void* client, const TDXEPSClientCallbacks& callbacks, NEXDeleteProc deleteClient) {
        return NewClientContainer<EPSContainer>(client, callbacks, deleteClient);
    });
    binder.Export(factory);

    TDXEPSContainerMethods methods;
    Serve(methods.PlayArtwork, [](EPSContainer& container, Port& port) { container.PlayArtwork(port); });
    Serve(methods.PlayEPS, [](EPSContainer& container, Port& port) { container.PlayEPS(port); });
    binder.Export(methods);
}

/// Serves a method by putting its arguments to the client as they are.
template <auto question, class Result, class... Parameters>
void ServeQuestion(NEXProc<Result(NEXContainerHandle, Parameters...)>& method)
{
    // `question` is a template argument and not a captured value, so each method gets its own
    // lambda without state. The parameter types are deduced from the method's slot, which spares
    // writing them out for each question.
    Serve(method, [](PSResInfo& info, Parameters... arguments) { return info.Ask(question, arguments...); });
}

void ExportResourceInfo(Binder& binder)
{
    using Question = PSResInfo::Question;

    TDXNewPrintPSResInfoProcs factory;
    Serve(factory.NewPrintPSResInfoClient, [](void* client, const Question& callbacks, NEXDeleteProc deleteClient) {
        return NewClientContainer<PSResInfo>(client, callbacks, deleteClient);
    });
    binder.Export(factory);

    TDXPrintPSResInfoMethods methods;
    ServeQuestion<&Question::fontNeeded>(methods.FontNeeded);
    ServeQuestion<&Question::fontSupplied>(methods.FontSupplied);
    ServeQuestion<&Question::procNeeded>(methods.ProcNeeded);
    ServeQuestion<&Question::procSupplied>(methods.ProcSupplied);
    ServeQuestion<&Question::ink>(methods.Ink);
    ServeQuestion<&Question::nInk>(methods.NInk);
    ServeQuestion<&Question::rgbColor>(methods.RGBColor);
    ServeQuestion<&Question::cmykCustomColor>(methods.CMYKCustomColor);
    ServeQuestion<&Question::cmykProcessColor>(methods.CMYKProcessColor);
    ServeQuestion<&Question::processColorsUsed>(methods.ProcessColorsUsed);
    // Not put to the client as the questions above are: `info` itself answers, given a delete
    // procedure to go by.
    Serve(methods.GetClient, [](PSResInfo& info, NEXDeleteProc owner) { return info.GetClient(owner); });
    binder.Export(methods);
}

// Each source file can have a `kExports` of its own, since the unnamed namespace keeps the names
// apart.
const BinderExports kExports([](Binder& binder) {
    ExportEPSContainers(binder);
    ExportResourceInfo(binder);
});

} // namespace
