// host/graphics/mupdf holds all that talks to MuPDF, which rasterises for the raster port and reads for the PDF walker.
#pragma once

#include "host/graphics/GraphicsError.h"
#include "sdk/engine/EngineTypes.h"

#include <memory>
#include <mupdf/fitz.h>

template <class Object>
struct MuDrop {
    fz_context* context = nullptr;
    void (*drop)(fz_context*, Object*) = nullptr;

    void operator()(Object* object) const { drop(context, object); }
};

/// Holds one reference to a MuPDF object, and must not outlive its context.
template <class Object>
using MuPtr = std::unique_ptr<Object, MuDrop<Object>>;

/// A MuPDF context, for one thread at a time. MuPDF reports errors with longjmp; here they become `GraphicsError`.
class MuContext {
public:
    MuContext();
    MuContext(const MuContext&) = delete;
    MuContext& operator=(const MuContext&) = delete;
    ~MuContext() { fz_drop_context(fContext); }

    /// A context for another thread, which shares this one's caches and must go before it does.
    std::unique_ptr<MuContext> Clone() const;

    operator fz_context*() const { return fContext; }

    /// Runs calls into MuPDF and answers whether they succeeded. They must not throw, nor hold anything that has a
    /// destructor.
    template <class Calls>
    bool Attempt(Calls calls) const
    {
        return Protect([](void* self) { (*static_cast<Calls*>(self))(); }, &calls);
    }
    /// The same, throwing when they fail.
    template <class Calls>
    void Run(Calls calls) const
    {
        if (!Attempt(calls))
            throw GraphicsError(fz_caught_message(fContext));
    }
    /// Calls one function with the context and the arguments.
    template <class Function, class... Arguments>
    void Call(Function function, Arguments... arguments) const
    {
        Run([&] { function(fContext, arguments...); });
    }
    /// The same for a function that hands over a reference, which `drop` gives back.
    template <class Object, class Function, class... Arguments>
    MuPtr<Object> Make(void (*drop)(fz_context*, Object*), Function function, Arguments... arguments) const
    {
        Object* object = nullptr;
        Run([&] { object = function(fContext, arguments...); });
        return {object, {fContext, drop}};
    }

private:
    struct Locks;

    explicit MuContext(fz_context* context) : fContext(context) {}
    bool Protect(void (*run)(void*), void* calls) const;

    /// Shared with the clones, which MuPDF lets take turns at the caches through them.
    std::shared_ptr<Locks> fLocks;
    fz_context* fContext;
};

inline fz_matrix ToMu(const TDXMatrix& matrix)
{
    return {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty};
}

inline fz_rect ToMu(const TDXRect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

inline TDXMatrix FromMu(const fz_matrix& matrix)
{
    return {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f};
}

inline TDXRect FromMu(const fz_rect& rect)
{
    return fz_is_empty_rect(rect) ? TDXRect() : TDXRect{rect.x0, rect.y0, rect.x1, rect.y1};
}
