#pragma once

#include "host/core/BossObject.h"
#include "sdk/commands/Command.h"

#include <functional>

/// The open sequences of each thread and the steps that can be undone. A change is recorded as the state before it;
/// applying a record exchanges that state with the present one, so the same record serves for redo.
namespace History {

void BeginSequence(const XoString& name, Undoability undoability);
/// Ends the innermost sequence, and takes its changes back unless `keep` is set.
void EndSequence(bool keep);

/// Records that an object was made (`removed` is null) or deleted.
void RecordObject(const DataBaseAnchor& database, UID uid, InterfacePtr<BossObject> removed);
/// Records the state of an implementation that is about to change.
void RecordState(const DataBaseAnchor& database, UID uid, XoIID iid);

/// Runs `action` when the outermost sequence has ended and was kept; at once outside any sequence.
void WhenCommitted(std::function<void()> action);

/// Runs `work` apart from the open sequences. Its own sequences take their changes back when they fail, but what they
/// keep can never be undone.
void OffTheRecord(const std::function<void()>& work);

/// Each answers false when there is no such step.
bool Undo();
bool Redo();
/// The key that names the step which `Undo` would take back.
XoString GetUndoName();

void Clear();
void ForgetClosedDataBases();

} // namespace History
