/*
 * Gives each script error its message, keyed by error code instead of by string. The text for
 * kMissingScriptValueError covers a value of the wrong type as well as one that is absent.
 */
#include "host/core/StringTable.h"
#include "sdk/script/ScriptID.h"

static const ErrorTable kErrors{
    {kItemLockedScriptError, "The item is locked."},
    {kInvalidScriptValueError, "The value is not valid."},
    {kNoContainerScriptError, "The page cannot take new items."},
    {kNotApplicableScriptError, "The property does not apply here."},
    {kMissingScriptValueError, "A value of the right type is needed."},
    {kReadOnlyScriptError, "The property can only be read."},
    {kUnknownScriptElementError, "The object has no such property, method or collection."},
    {kNotRenamableScriptError, "The item cannot be renamed."},
};
