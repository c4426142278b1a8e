// src/plugin is the library's shell: its entry point, the plug-in object and the list of its implementations.
#pragma once

#include "plugin/ImplementationID.h"
#include "sdk/objects/IObjectModel.h"

/// One implementation of the plug-in. The records are static objects, chained while the library is loaded.
struct ImplementationRegistration {
    ImplementationRegistration(ImplementationID implementation, const ImplementationFunctions& itsFunctions);

    /// The record that was built last.
    static const ImplementationRegistration* Head();

    ImplementationID id;
    ImplementationFunctions functions;
    const ImplementationRegistration* next;
};

/// Registers a class whose constructor takes its boss.
#define REGISTER_IMPLEMENTATION(Class, id)                                                                             \
    static const ImplementationRegistration id##Registration(id, ImplementationFunctions::Of<Class, false>())

/// The same for a class that stores its fields through a public `ReadWrite(IXoStream*)`.
#define REGISTER_PERSISTENT_IMPLEMENTATION(Class, id)                                                                  \
    static const ImplementationRegistration id##Registration(id, ImplementationFunctions::Of<Class, true>())
