#pragma once

#include "host/script/ScriptElements.h"

/// A property together with an object that has it.
struct ObjectProperty {
    InterfacePtr<IScript> object;
    const ScriptProperty* property = nullptr;
};

/// The property that a code or a readable name means for `start`: its own, else that of one of its preference objects
/// or, for a page item, of the nearest object inside it. Throws `HostError`, naming what there is, when no object has
/// such a property, and when several have.
ObjectProperty FindProperty(const InterfacePtr<IScript>& start, std::string_view word);
