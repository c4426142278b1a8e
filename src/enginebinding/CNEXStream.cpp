/*
 * Lets the engine drive client streams through plain callbacks. The engine holds a client as an
 * untyped pointer and passes it back with each call; Forward recovers the stream, checks that it
 * has the wanted interface and runs the operation under a guard. The factory functions at the end
 * hand over a client together with the callbacks that suit its kind.
 */
#include "enginebinding/CNEXStream.h"

#include "enginebinding/NEXClientHandOver.h"

namespace {

/// Calls an operation of a client stream, in the engine's convention for errors.
template <class Stream, class... Parameters, class... Arguments>
NEXErrorHandle Forward(void* client, CNEXError (Stream::*operation)(Parameters...), Arguments&&... arguments)
{
    return NEXGuard([&] {
        // A stream that is only rewindable may be asked for more.
        auto* stream = dynamic_cast<Stream*>(NEXClientFrom<NEXClientSimpleStream>(client));
        // The cast gives null when the client lacks the interface, for example Seek on a client
        // that can only rewind. The engine then gets an error and no member is called.
        return stream ? (stream->*operation)(arguments...) : CNEXError(kNEXStreamFailed);
    });
}

template <class Stream>
NEXErrorHandle ForwardCreate(void* client, CNEXError (Stream::*create)(std::unique_ptr<Stream>&), void** newClient)
{
    // Owns the new stream until the outcome is known. If the client fails after filling it in, the
    // stream is destroyed on return and the engine sees null.
    std::unique_ptr<Stream> stream;
    const NEXErrorHandle error = Forward(client, create, stream);
    *newClient = error ? nullptr : NEXHandOver(std::move(stream));
    return error;
}

// The count is cleared first because Forward can fail before the client has set it, and the engine
// would otherwise find an old value there.
NEXErrorHandle NEXClientStreamReadProc(void* client, uint64_t* count, uint8_t* buffer, uint64_t length)
{
    *count = 0;
    return Forward(client, &NEXClientSimpleStream::Read, *count, buffer, length);
}

NEXErrorHandle NEXClientStreamWriteProc(void* client, const uint8_t* buffer, uint64_t length)
{
    return Forward(client, &NEXClientSimpleStream::Write, buffer, length);
}

NEXErrorHandle NEXClientStreamCreateIndependentlyRewindableStreamProc(void* client, void** newClient)
{
    return ForwardCreate(client, &NEXClientRewindableStream::CreateIndependentlyRewindableStream, newClient);
}

NEXErrorHandle NEXClientStreamRewindProc(void* client)
{
    return Forward(client, &NEXClientRewindableStream::Rewind);
}

NEXErrorHandle NEXClientStreamCreateIndependentlyPositionableStreamProc(void* client, void** newClient)
{
    return ForwardCreate(client, &NEXClientPositionableStream::CreateIndependentlyPositionableStream, newClient);
}

NEXErrorHandle NEXClientStreamMarkProc(void* client, uint64_t* position)
{
    *position = 0;
    return Forward(client, &NEXClientPositionableStream::Mark, *position);
}

NEXErrorHandle NEXClientStreamSeekProc(void* client, int64_t offset, NEXPositionableStream_SeekOrigin origin)
{
    return Forward(client, &NEXClientPositionableStream::Seek, offset, origin);
}

// Takes the client by its simple base, the type Forward names when it recovers the pointer; the
// dynamic cast there finds the richer interface again.
template <class Proc>
NEXContainerHandle NewClientStream(Proc NEXStreamFactoryProcs::*create, std::unique_ptr<NEXClientSimpleStream> client,
                                   const NEXClientStreamCallbacks& callbacks)
{
    NEXContainerHandle stream = nullptr;
    // The client is moved only when there is a factory to take it; otherwise it is destroyed with
    // the parameter. The delete callback goes along because the unique pointer no longer owns the
    // client.
    if (const auto* factory = GetNEXStreamFactoryInterface(); factory && client)
        NEXHandleError((factory->*create)(&stream, NEXHandOver(std::move(client)), callbacks, NEXDeleteClientProc));
    return stream;
}

} // namespace

const NEXStreamFactoryProcs* GetNEXStreamFactoryInterface()
{
    return NEXTable<NEXStreamFactoryProcs>::Load();
}

NEXContainerHandle NEXNewClientSimpleStream(std::unique_ptr<NEXClientSimpleStream> client)
{
    return NewClientStream(&NEXStreamFactoryProcs::NewClientSimpleStream, std::move(client),
                           {NEXClientStreamReadProc, NEXClientStreamWriteProc});
}

NEXContainerHandle NEXNewClientPositionableStream(std::unique_ptr<NEXClientPositionableStream> client)
{
    // The callbacks are matched by position, so their order must follow that of the structure.
    return NewClientStream(&NEXStreamFactoryProcs::NewClientPositionableStream, std::move(client),
                           {NEXClientStreamReadProc, NEXClientStreamWriteProc,
                            NEXClientStreamCreateIndependentlyRewindableStreamProc, NEXClientStreamRewindProc,
                            NEXClientStreamCreateIndependentlyPositionableStreamProc, NEXClientStreamMarkProc,
                            NEXClientStreamSeekProc});
}
