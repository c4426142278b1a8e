#include "host/graphics/mupdf/MarkQueue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace {

/// Below this many pixels, threads cost more than they save.
constexpr int64_t kLeastSharedPixels = 512 * 512;
constexpr unsigned kMostThreads = 8;
/// Bounds the memory of marks that wait.
constexpr size_t kMostQueued = 16384;
/// The side of the squares in which the queue follows which marks may share pixels.
constexpr int32_t kTile = 32;
/// What a thread should be handed at once, in pixels of reach, with each mark counted as `kMarkCost` more: a small
/// mark costs MuPDF about as much to start as to fill a few thousand pixels, and waking a thread as much as drawing a
/// few small marks.
constexpr int64_t kBatchCost = 96 * 1024;
constexpr int64_t kMarkCost = 2048;
/// A batch whose reach would grow past this many pixels is closed first, so that the marks after it wait for few.
constexpr int64_t kMostBatchArea = 128 * 128;
/// In pixels: anti-aliasing reaches a pixel past the outline, and MuPDF widens the thinnest strokes to one.
constexpr float kMargin = 3;

/// The processors, unless `PAGEWELL_RASTER_THREADS` asks for a number.
unsigned WantedThreads()
{
    static const unsigned threads = [] {
        const char* setting = std::getenv("PAGEWELL_RASTER_THREADS");
        const int wanted = setting ? std::atoi(setting) : 0;
        return std::min(wanted > 0 ? unsigned(wanted) : std::thread::hardware_concurrency(), kMostThreads);
    }();
    return threads;
}

int64_t Area(fz_irect area)
{
    return fz_is_empty_irect(area) ? 0 : int64_t(area.x1 - area.x0) * (area.y1 - area.y0);
}

fz_irect Union(fz_irect one, fz_irect other)
{
    if (fz_is_empty_irect(one))
        return other;
    if (fz_is_empty_irect(other))
        return one;
    return {std::min(one.x0, other.x0), std::min(one.y0, other.y0), std::max(one.x1, other.x1),
            std::max(one.y1, other.y1)};
}

} // namespace

bool MarkQueue::Pays(fz_irect area)
{
    return WantedThreads() > 1 && !fz_is_empty_irect(area) &&
           int64_t(area.x1 - area.x0) * (area.y1 - area.y0) >= kLeastSharedPixels;
}

std::unique_ptr<MarkQueue> MarkQueue::For(const MuContext& context, fz_pixmap* pixmap)
{
    if (!Pays({pixmap->x, pixmap->y, pixmap->x + pixmap->w, pixmap->y + pixmap->h}))
        return nullptr;
    return std::make_unique<MarkQueue>(context, pixmap, WantedThreads());
}

MarkQueue::MarkQueue(const MuContext& context, fz_pixmap* pixmap, unsigned threads)
    : fContext(context), fPixmap(pixmap), fColumns((pixmap->w + kTile - 1) / kTile),
      fLastOver(size_t(fColumns) * ((pixmap->h + kTile - 1) / kTile))
{
    fWorkers.resize(threads);
    for (Worker& worker : fWorkers) {
        worker.context = context.Clone();
        fz_set_aa_level(*worker.context, fz_aa_level(context));
        fz_set_graphics_min_line_width(*worker.context, fz_graphics_min_line_width(context));
        worker.device = worker.context->Make(fz_drop_device, fz_new_draw_device, fz_identity, pixmap);
    }
    try {
        for (Worker& worker : fWorkers)
            fThreads.emplace_back([this, &worker] { Work(worker); });
    } catch (...) {
        // The threads that did start would wait for work for ever, and joining them with it.
        {
            const std::lock_guard lock(fReadyMutex);
            fIsStopping = true;
        }
        fWake.notify_all();
        fThreads.clear();
        throw;
    }
}

MarkQueue::~MarkQueue()
{
    WaitForAll();
    {
        const std::lock_guard lock(fReadyMutex);
        fIsStopping = true;
    }
    fWake.notify_all();
    fThreads.clear();
    for (Worker& worker : fWorkers) {
        for (; worker.clips > 0; --worker.clips)
            worker.context->Attempt([&] { fz_pop_clip(*worker.context, worker.device.get()); });
        worker.context->Attempt([&] { fz_close_device(*worker.context, worker.device.get()); });
        worker.device.reset();
    }
}

bool MarkQueue::Run(const MuContext& context, fz_device* device, Mark& mark) noexcept
{
    bool succeeded = true;
    for (const Step& step : mark.steps)
        succeeded = context.Attempt([&] { step(context, device); }) && succeeded;
    for (fz_path* path : std::exchange(mark.paths, {}))
        fz_drop_path(context, path);
    // The steps and what they keep go with the mark, on the thread that queued it: freed on another, the memory has
    // that thread wait for the allocator's lock while the queuing thread allocates.
    return succeeded;
}

fz_irect MarkQueue::Whole() const
{
    return {fPixmap->x, fPixmap->y, fPixmap->x + fPixmap->w, fPixmap->y + fPixmap->h};
}

fz_irect MarkQueue::Reach(const fz_path* path, const fz_stroke_state* pen, fz_matrix matrix) const
{
    fz_rect bounds = fz_empty_rect;
    if (!fContext.Attempt([&] { bounds = fz_bound_path(fContext, path, nullptr, matrix); }))
        return Whole();
    return Reach(bounds, pen, matrix);
}

fz_irect MarkQueue::Reach(fz_rect bounds, const fz_stroke_state* pen, fz_matrix matrix) const
{
    if (pen && fz_is_valid_rect(bounds) &&
        !fContext.Attempt([&] { bounds = fz_adjust_rect_for_stroke(fContext, bounds, pen, matrix); }))
        return Whole();
    float margin = kMargin;
    if (pen) {
        // A miter reaches out at most its limit times half the width, a square cap half the diagonal.
        margin += std::max(pen->miterlimit, 2.0f) * pen->linewidth / 2 * fz_matrix_max_expansion(matrix);
    }
    // A mark of bounds that cannot be trusted waits for all before it, and all after it wait for it.
    if (!(std::isfinite(bounds.x0) && std::isfinite(bounds.y0) && std::isfinite(bounds.x1) &&
          std::isfinite(bounds.y1) && std::isfinite(margin)) ||
        fz_is_empty_rect(bounds) || std::max(std::abs(bounds.x0), std::abs(bounds.x1)) > 1e7f ||
        std::max(std::abs(bounds.y0), std::abs(bounds.y1)) > 1e7f)
        return Whole();
    return fz_intersect_irect(fz_irect_from_rect(fz_expand_rect(bounds, margin)), Whole());
}

void MarkQueue::Add(Mark mark, fz_irect reach)
{
    reach = fz_intersect_irect(reach, Whole());
    const int64_t area = Area(reach);
    const int64_t cost = area + kMarkCost;
    if (fBatch.count > 0 && (fBatch.cost + cost > kBatchCost || Area(Union(fBatch.reach, reach)) > kMostBatchArea))
        Close();
    if (fBatch.count == 0) {
        fBatch.mark = std::move(mark);
    } else {
        Mark& batch = fBatch.mark;
        std::move(mark.steps.begin(), mark.steps.end(), std::back_inserter(batch.steps));
        batch.paths.insert(batch.paths.end(), mark.paths.begin(), mark.paths.end());
        std::move(mark.kept.begin(), mark.kept.end(), std::back_inserter(batch.kept));
    }
    fBatch.reach = Union(fBatch.reach, reach);
    fBatch.cost += cost;
    ++fBatch.count;
    if (fBatch.cost >= kBatchCost)
        Close();
}

void MarkQueue::Close()
{
    if (fBatch.count == 0)
        return;
    Queue(std::exchange(fBatch, {}));
}

void MarkQueue::Queue(Batch batch)
{
    if (fQueued >= kMostQueued)
        WaitForAll();
    fQueued += batch.count;
    Entry& entry = fEntries.emplace_back();
    entry.mark = std::move(batch.mark);
    const fz_irect reach = batch.reach;
    std::vector<Entry*> earlier;
    if (!fz_is_empty_irect(reach)) {
        const int32_t left = (reach.x0 - fPixmap->x) / kTile, right = (reach.x1 - 1 - fPixmap->x) / kTile;
        const int32_t top = (reach.y0 - fPixmap->y) / kTile, bottom = (reach.y1 - 1 - fPixmap->y) / kTile;
        for (int32_t row = top; row <= bottom; ++row) {
            for (int32_t column = left; column <= right; ++column) {
                Entry*& last = fLastOver[size_t(row) * fColumns + column];
                if (last)
                    earlier.push_back(last);
                last = &entry;
            }
        }
    }
    std::sort(earlier.begin(), earlier.end());
    earlier.erase(std::unique(earlier.begin(), earlier.end()), earlier.end());
    for (Entry* before : earlier) {
        const std::lock_guard lock(before->mutex);
        if (!before->isDone) {
            before->next.push_back(&entry);
            ++entry.waiting;
        }
    }
    if (--entry.waiting == 0)
        MakeReady(&entry);
}

void MarkQueue::MakeReady(Entry* entry)
{
    {
        const std::lock_guard lock(fReadyMutex);
        fReady.push_back(entry);
    }
    fWake.notify_one();
}

void MarkQueue::Finish()
{
    WaitForAll();
    if (fFailed.exchange(false))
        throw GraphicsError("a shape could not be drawn");
}

void MarkQueue::PushClip(const fz_path* rectangle, fz_matrix matrix)
{
    Finish();
    for (Worker& worker : fWorkers) {
        worker.context->Call(fz_clip_path, worker.device.get(), rectangle, 0, matrix, fz_infinite_rect);
        ++worker.clips;
    }
}

void MarkQueue::PopClip() noexcept
{
    WaitForAll();
    for (Worker& worker : fWorkers) {
        if (worker.clips > 0 && worker.context->Attempt([&] { fz_pop_clip(*worker.context, worker.device.get()); }))
            --worker.clips;
    }
}

// Once all are drawn, the queue starts afresh, so that its memory stays bounded.
void MarkQueue::WaitForAll()
{
    Close();
    for (size_t done = fDone; done != fEntries.size(); done = fDone)
        fDone.wait(done);
    fEntries.clear();
    fQueued = 0;
    std::fill(fLastOver.begin(), fLastOver.end(), nullptr);
    fDone = 0;
}

void MarkQueue::Work(Worker& worker)
{
    for (;;) {
        Entry* entry = nullptr;
        {
            std::unique_lock lock(fReadyMutex);
            fWake.wait(lock, [&] { return fIsStopping || !fReady.empty(); });
            if (fReady.empty())
                return;
            entry = fReady.front();
            fReady.pop_front();
        }
        if (!Run(*worker.context, worker.device.get(), entry->mark))
            fFailed = true;
        std::vector<Entry*> next;
        {
            const std::lock_guard lock(entry->mutex);
            entry->isDone = true;
            next.swap(entry->next);
        }
        for (Entry* later : next) {
            if (--later->waiting == 0)
                MakeReady(later);
        }
        ++fDone;
        fDone.notify_all();
    }
}
