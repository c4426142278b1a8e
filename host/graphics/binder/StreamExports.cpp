/*
 * Lets plug-ins use the engine's streams and supply streams of their own. A client stream forwards
 * each call to the plug-in's callbacks and turns the error handles they return into exceptions,
 * which `Serve` turns back into error handles at the procedure's edge. The factory makes the
 * streams, and the method tables work on any of them through the virtual functions of
 * `EngineStream` and `PositionableStream`.
 */
#include "host/graphics/binder/ClientPointer.h"
#include "host/graphics/binder/MemoryEngineStream.h"
#include "host/graphics/binder/Serve.h"

namespace {

/// The reading and writing that both kinds of client stream share.
template <class Base>
class ClientStream : public Base {
public:
    // The further arguments go to the base: the simple stream passes its class name, the
    // positionable one nothing.
    template <class... BaseArguments>
    ClientStream(ClientPointer client, const NEXClientStreamCallbacks& callbacks, BaseArguments... arguments)
        : Base(arguments...), fClient(std::move(client)), fCallbacks(callbacks)
    {
    }

    size_t Read(std::span<uint8_t> buffer) override
    {
        // The callback tells how much it read, which may be less than the buffer holds. Readers
        // such as `ReadMesh` take 0 as the end.
        uint64_t count = 0;
        NEXHandleError(fCallbacks.read(fClient.get(), &count, buffer.data(), buffer.size()));
        return count;
    }
    void Write(std::span<const uint8_t> bytes) override
    {
        // No count comes back, so a callback that cannot take all the bytes has to report an
        // error.
        NEXHandleError(fCallbacks.write(fClient.get(), bytes.data(), bytes.size()));
    }

protected:
    // Owns the client together with its delete procedure, which `WrapClientFrom` hands on to new
    // clients.
    const ClientPointer fClient;
    // A copy, so the plug-in's record need not outlive the call that made the stream.
    const NEXClientStreamCallbacks fCallbacks;
};

class ClientSimpleStream final : public ClientStream<EngineStream> {
public:
    ClientSimpleStream(ClientPointer client, const NEXClientStreamCallbacks& callbacks)
        : ClientStream(std::move(client), callbacks, NEXSimpleStreamMethods::kName)
    {
    }
};

class ClientPositionableStream final : public ClientStream<PositionableStream> {
public:
    using ClientStream::ClientStream;

    void Seek(int64_t offset, NEXPositionableStream_SeekOrigin origin) override
    {
        NEXHandleError(fCallbacks.seek(fClient.get(), offset, origin));
    }
    uint64_t Mark() override
    {
        uint64_t position = 0;
        NEXHandleError(fCallbacks.mark(fClient.get(), &position));
        return position;
    }
    // Uses the client's own callback and does not go through `Seek`.
    void Rewind() override { NEXHandleError(fCallbacks.rewind(fClient.get())); }
    Ref<PositionableStream> CreateIndependentlyPositionableStream() override
    {
        return WrapClientFrom(fCallbacks.createIndependentlyPositionableStream);
    }
    Ref<PositionableStream> CreateIndependentlyRewindableStream() override
    {
        return WrapClientFrom(fCallbacks.createIndependentlyRewindableStream);
    }

private:
    // Asks the client for a second client and wraps it in a stream of its own. It gets the same
    // callbacks and delete procedure, so both must suit the clients that `create` makes.
    Ref<PositionableStream> WrapClientFrom(NEXErrorHandle (*create)(void*, void**))
    {
        void* client = nullptr;
        // Throws on an error before anything owns `client`, so the delete procedure is not called
        // for a client that was never made.
        NEXHandleError(create(fClient.get(), &client));
        return MakeRef<ClientPositionableStream>(ClientPointer(client, fClient.get_deleter()), fCallbacks);
    }
};

// Writes the handle itself, because `Serve` puts an answer into a row's last parameter, while here
// the stream is the first. Returning nothing makes `Serve` leave the last one alone.
template <class Stream>
constexpr auto kNewClientStream =
    [](NEXContainerHandle* stream, void* client, const NEXClientStreamCallbacks& callbacks,
       NEXDeleteProc deleteClient) { *stream = NewClientContainer<Stream>(client, callbacks, deleteClient); };

void ExportFactory(Binder& binder)
{
    NEXStreamFactoryProcs procs;
    // Starts empty and grows as it is written.
    Serve(procs.NewPositionableMemoryStream, [] { return MakeRef<MemoryEngineStream>(); });
    Serve(procs.NewClientSimpleStream, kNewClientStream<ClientSimpleStream>);
    Serve(procs.NewClientPositionableStream, kNewClientStream<ClientPositionableStream>);
    binder.Export(procs);
}

void ExportMethods(Binder& binder)
{
    NEXSimpleStreamMethods simple;
    Serve(simple.Read, [](EngineStream& stream, std::span<uint8_t> buffer) { return stream.Read(buffer); });
    Serve(simple.Write, [](EngineStream& stream, std::span<const uint8_t> bytes) { stream.Write(bytes); });
    binder.Export(simple);
    // Positionable streams are engine streams too, so the same two procedures serve both classes.
    binder.ExportMethods(NEXPositionableStreamMethods::kName, simple);

    NEXRewindableStreamMethods rewindable;
    Serve(rewindable.CreateIndependentlyRewindableStream,
          [](PositionableStream& stream) { return stream.CreateIndependentlyRewindableStream(); });
    Serve(rewindable.Rewind, [](PositionableStream& stream) { stream.Rewind(); });
    // The rewinding methods go out under the positionable class, since their lambdas need a
    // `PositionableStream`; a simple stream raises an error there.
    binder.ExportMethods(NEXPositionableStreamMethods::kName, rewindable);

    NEXPositionableStreamMethods positionable;
    Serve(positionable.CreateIndependentlyPositionableStream,
          [](PositionableStream& stream) { return stream.CreateIndependentlyPositionableStream(); });
    Serve(positionable.Mark, [](PositionableStream& stream) { return stream.Mark(); });
    Serve(positionable.Seek, [](PositionableStream& stream, int64_t offset, NEXPositionableStream_SeekOrigin origin) {
        stream.Seek(offset, origin);
    });
    binder.Export(positionable);
}

const BinderExports kExports([](Binder& binder) {
    ExportFactory(binder);
    ExportMethods(binder);
});

} // namespace
