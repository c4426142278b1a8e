#pragma once

#include "sdk/objects/IObjectModel.h"

#include <string>
#include <vector>

/// A persistent implementation of the plug-in, on a class that has it.
struct StoredImplementation {
    ClassID boss;
    XoIID iid;
    const ImplementationFunctions* functions;
};

/// Each persistent implementation of the plug-in once, on the first class that has it. The stand-in must be running.
std::vector<StoredImplementation> FindStoredImplementations();

/// A new instance with the bytes read into it, and what it then writes.
std::string ReadAndWrite(const StoredImplementation& stored, std::string bytes);
