#pragma once

#include "sdk/commands/CmdUtils.h"

#include <functional>

/// Runs `work`; an exception that leaves it becomes the global error, which is the answer.
ErrorCode ReportingExceptions(const std::function<void()>& work);

/// Queues work for the next time the host is idle.
void ScheduleIdleWork(std::function<void()> work);

/// Lets the caches tidy up. Then does the queued work, also what that queues in turn, until some of it fails. Answers
/// the global error.
ErrorCode RunIdleWork();
void DropIdleWork();
