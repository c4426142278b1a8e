#pragma once

#include "host/core/ChildProcess.h"
#include "host/core/ResultCache.h"
#include "host/core/TemporaryFolder.h"
#include "sdk/postscript/VRNGeometry.h"
#include "sdk/postscript/VRNStatus.h"

#include <deque>
#include <functional>
#include <mutex>

/// All that decides what the interpreter makes of a piece of PostScript.
struct InterpreterJob {
    std::string_view postScript;
    /// Becomes the page of the result, whose origin is the box's lower left corner.
    VRNBox page;
    /// Whether `showpage` is ignored; otherwise it ends the job.
    bool encapsulated = true;
    /// Stands in for a missing font whose name suggests no better one; may be empty.
    std::string defaultFont;

    /// How many points make one unit of the result: 1, unless the page is too large for the interpreter.
    float PageUnit() const;
    /// How many points one of the interpreter's pixels is across: the result's writer sees a shape by these.
    float PixelSize() const;
    bool operator==(const InterpreterJob&) const = default;
};

/// Everything that can change what the interpreter makes of the job: the PostScript, the program and its version, its
/// resources and the fonts that it finds, and all that it is told.
ResultKey::Digest KeyOf(const InterpreterJob& job);
/// Whether making the key has to ask the interpreter where it looks for files, which starts one: so on the first job
/// of a run whose cache does not know the answer yet.
bool KeyOfAsksTheInterpreter();

struct Interpretation {
    VRNStatus status = kVRNSuccess;
    /// One page with what was drawn up to the end or the error; may be empty after an error. Each comment is a
    /// marked-content tag whose name is the offset of the comment's end.
    std::string pdf;
    /// The interpreter's own words for an error in the PostScript: the error's name and the command that raised it,
    /// as "undefined: foo". Empty without such an error, or when the interpreter did not get as far as telling it.
    std::string errorReport;
    /// Whether a later run of the same job makes the same: not when the PostScript read the clock or the state of a
    /// device, or did not end as the job ends.
    bool lasting = true;
};

/// One Ghostscript process in a folder of its own, good for one job. It knows nothing of the job until `Run`, so it
/// can be made ahead of need.
class Interpreter {
public:
    Interpreter();

    /// Runs the job within bounds of time and memory. `poll` is called while it runs; a status other than success
    /// stops the job and becomes the result's. The environment variable PAGEWELL_INTERPRETER_SECONDS changes the time
    /// that a job gets before what its size adds.
    Interpretation Run(const InterpreterJob& job, const std::function<VRNStatus()>& poll) &&;
    /// Whether the process is there and still waits for its job: it goes with the thread that made it.
    bool IsWaiting();

private:
    Interpretation AwaitEnd(ChildProcess::Deadline deadline, const std::function<VRNStatus()>& poll);

    TemporaryFolder fFolder;
    /// Leads the report of an error. The PostScript cannot learn it, so it cannot forge the report.
    std::string fErrorMark;
    /// Leads the note that the job makes at its end, which tells whether the PostScript read the clock.
    std::string fEndMark;
    std::unique_ptr<ChildProcess> fProcess;
};

/// Interpreters started ahead of need. Starting is most of what a small job costs, so while one job runs the next
/// ones start up, each still for one job. None is started before the second job, so that a run of one job starts no
/// interpreter that it does not use, unless many jobs are expected; from then on as many wait as jobs have been taken
/// so far, up to a few. Safe on several threads.
class WaitingInterpreters {
public:
    static WaitingInterpreters& Instance();

    /// An interpreter for the next job, one that has started when there is one.
    std::unique_ptr<Interpreter> Take();
    /// Has interpreters start ahead of need from the first job on, for a run that is known to have many.
    void ExpectManyJobs();

private:
    std::mutex fMutex;
    size_t fTaken = 0;
    bool fExpectsMany = false;
    std::deque<std::unique_ptr<Interpreter>> fWaiting;
};
