#pragma once

inline namespace NEX_NT_MT {

/// A static object that holds something of the engine's between the binder's start and its stop.
class LazyTerminate {
public:
    LazyTerminate();
    LazyTerminate(const LazyTerminate&) = delete;
    LazyTerminate& operator=(const LazyTerminate&) = delete;
    virtual ~LazyTerminate();

    /// False makes the binder's start fail.
    virtual bool Init() { return true; }
    virtual void Terminate() {}

    /// Initialises the objects, the last built first. When one fails, those before it are terminated again.
    static bool InitAll();
    static void TerminateAll() { TerminateUpTo(nullptr); }

private:
    static void TerminateUpTo(const LazyTerminate* end);

    static LazyTerminate* sFirst;
    LazyTerminate* fNext;
};

} // namespace NEX_NT_MT
