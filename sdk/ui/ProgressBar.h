#pragma once

#include "sdk/objects/IXoUnknown.h"
#include "sdk/values/XoString.h"

/// Says whether the user wants the running operation to stop. Cheap to ask, on any thread.
class CancelSignal {
public:
    static CancelSignal Create() { return {}; }
    bool IsCancelled() const;
};

/// Shows the progress from `first` to `last` until the end of its scope.
class RangeProgressBar {
public:
    RangeProgressBar(const XoString& title, int32_t first, int32_t last, bool visible = true);
    RangeProgressBar(const RangeProgressBar&) = delete;
    RangeProgressBar& operator=(const RangeProgressBar&) = delete;
    virtual ~RangeProgressBar();

    void SetPosition(int32_t position);
    /// Moves the bar to that share of its range, 0 to 1.
    void SetFraction(double fraction);
    void SetTaskText(const XoString& text);
    bool WasCancelled() const { return CancelSignal::Create().IsCancelled(); }

    /// The innermost bar of this thread, or null.
    static RangeProgressBar* Current();

private:
    void Show() const;

    XoString fTitle;
    XoString fTask;
    int32_t fFirst;
    int32_t fLast;
    double fFraction = 0;
    bool fVisible;
    RangeProgressBar* fOuter;
};

/// A bar that counts tasks.
class TaskProgressBar : public RangeProgressBar {
public:
    TaskProgressBar(const XoString& title, int32_t tasks, bool visible = true)
        : RangeProgressBar(title, 0, tasks, visible)
    {
    }

    /// Begins the next task.
    void DoTask(const XoString& text = {});

private:
    int32_t fBegun = 0;
};

/// A bar for work done while a document is drawn.
using DocWindowProgressBar = RangeProgressBar;

/// The session's progress display, for code that owns no bar.
class IApplicationProgress : public IXoUnknown {
public:
    static constexpr XoIID kDefaultIID = IID_IAPPLICATIONPROGRESS;

    virtual bool IsShowing() const = 0;
    virtual void SetPercent(int32_t percent) = 0;
};
