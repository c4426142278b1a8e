#pragma once

#include "host/graphics/mupdf/MuContext.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/// Draws marks into one pixmap on several threads, with the same pixels as one pass in order: a mark waits for every
/// earlier mark that may share a pixel with it, and each thread's draw device sees the whole pixmap under the same
/// scissor, so that MuPDF cuts no edge where one pass would not. A mark is a few device calls, such as a clip, what
/// is drawn through it and its end, that touch no pixel outside the mark's reach.
class MarkQueue {
public:
    using Step = std::function<void(fz_context*, fz_device*)>;
    struct Mark {
        std::vector<Step> steps;
        /// Dropped once the steps have run.
        std::vector<fz_path*> paths;
        std::vector<std::shared_ptr<const void>> kept;
    };

    /// Null when the pixmap is too small for threads to pay, or one thread is wanted. The pixmap must outlive it.
    static std::unique_ptr<MarkQueue> For(const MuContext& context, fz_pixmap* pixmap);
    /// Whether threads would pay over this area.
    static bool Pays(fz_irect area);
    MarkQueue(const MuContext& context, fz_pixmap* pixmap, unsigned threads);
    /// Waits for the marks that are still queued.
    ~MarkQueue();

    /// Runs a mark's steps on this thread, and answers whether they all succeeded.
    static bool Run(const MuContext& context, fz_device* device, Mark& mark) noexcept;
    /// The pixels that a path may touch when it is filled or stroked with `pen`.
    fz_irect Reach(const fz_path* path, const fz_stroke_state* pen, fz_matrix matrix) const;
    /// The same for a path whose points, control points too, lie within `bounds` in pixels once mapped by `matrix`.
    fz_irect Reach(fz_rect bounds, const fz_stroke_state* pen, fz_matrix matrix) const;
    fz_irect Whole() const;

    /// Queues a mark, which touches no pixel outside `reach`. Small marks that follow one another are gathered into one
    /// unit of work, drawn in their order on one thread, so that a thread is handed many at once.
    void Add(Mark mark, fz_irect reach);
    /// Waits until all queued marks are drawn. Throws when one of them failed.
    void Finish();
    /// Clips the marks that follow, as the one pass has been, to a rectangle on whole pixels, which only narrows
    /// MuPDF's scissor. Between these two, the queue is finished.
    void PushClip(const fz_path* rectangle, fz_matrix matrix);
    void PopClip() noexcept;

private:
    struct Entry {
        Mark mark;
        /// The earlier marks that it still waits for, and one more while it is being queued.
        std::atomic<int32_t> waiting = 1;
        std::mutex mutex;
        bool isDone = false;
        /// The later marks that wait for it.
        std::vector<Entry*> next;
    };
    struct Worker {
        std::unique_ptr<MuContext> context;
        MuPtr<fz_device> device;
        int32_t clips = 0;
    };

    /// Marks gathered to be queued as one, with the union of their reaches.
    struct Batch {
        Mark mark;
        fz_irect reach = fz_empty_irect;
        int64_t cost = 0;
        size_t count = 0;
    };

    /// Queues the marks gathered so far.
    void Close();
    void Queue(Batch batch);
    void Work(Worker& worker);
    void MakeReady(Entry* entry);
    void WaitForAll();

    const MuContext& fContext;
    fz_pixmap* const fPixmap;
    std::vector<Worker> fWorkers;
    /// The pixmap in tiles: for each, the last mark queued that reaches into it.
    int32_t fColumns = 0;
    std::vector<Entry*> fLastOver;
    std::deque<Entry> fEntries;
    Batch fBatch;
    /// The marks in the entries, which the queue counts to bound their memory.
    size_t fQueued = 0;
    std::mutex fReadyMutex;
    std::condition_variable fWake;
    std::deque<Entry*> fReady;
    bool fIsStopping = false;
    std::atomic<size_t> fDone = 0;
    std::atomic<bool> fFailed = false;
    std::vector<std::jthread> fThreads;
};
