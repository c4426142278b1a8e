#pragma once

#include "host/postscript/Interpreter.h"

#include <list>
#include <mutex>

/// Remembers what the interpreter made of each job, so that it runs once however often a graphic is parsed, and keeps
/// it in the shared result cache for later runs. Safe on several threads: different jobs run side by side, and a
/// thread that asks for a running job waits for it.
class InterpretationCache {
public:
    static InterpretationCache& Instance();

    /// The job's result, an error in the PostScript included. A run that `poll` stopped is not remembered.
    Interpretation Interpret(const InterpreterJob& job, const std::function<VRNStatus()>& poll);

private:
    struct Entry;

    std::shared_ptr<Entry> FindOrAdd(const InterpreterJob& job);
    /// What an earlier run kept under the job's key.
    static std::optional<Interpretation> Kept(const ResultCache& disk, const ResultKey::Digest& key);

    std::mutex fMutex;
    /// The most recently used comes first.
    std::list<std::shared_ptr<Entry>> fEntries;
};
