// Script values as JSON. An enumerator is its four-character code, a swatch its name, a stream a string of hexadecimal
// digits, a preference object the object of its properties, and no value is null.
#pragma once

#include "host/script/ScriptElements.h"
#include "sdk/script/ScriptData.h"

std::string WriteScriptJSON(const ScriptData& value);

/// Reads a value for a property. Text that is not JSON is a string, and an enumerator may be given by its name. What
/// fits no script value gives the empty one.
ScriptData ReadScriptJSON(const std::string& text, const ScriptProperty& property);

/// The values that a property takes, as in "true or false".
std::string DescribeValues(const ScriptProperty& property);
