/*
 * Reads or changes one script property of an item, the document or the application. The base class
 * parses the target and the property's name, and Find turns them into a script object and a
 * description of the property. Get and Set pass both to the script dispatcher and translate
 * between JSON and script values. A failed result becomes the global error through Fail.
 */
#include "app/Verb.h"
#include "host/core/StringTable.h"
#include "host/script/PropertySearch.h"
#include "host/script/ScriptDispatcher.h"
#include "host/script/ScriptJSON.h"

#include <fmt/format.h>

namespace {

class PropertyVerb : public Verb {
public:
    void Declare(Usage& usage) override
    {
        usage.AddReader("TARGET", "", "An item's ID, document or app", Usage::kRequired,
                        [this](const std::string& text) {
                            // The two words are kept as text and leave the item's ID at 0; other
                            // texts must parse as an ID.
                            fTarget = text;
                            if (text != "document" && text != "app")
                                ParseArgument(text, fItem);
                        });
        usage.Positional("PROPERTY", "A four-character code or a readable name", fProperty);
    }

protected:
    ObjectProperty Find(const VerbContext& context) const
    {
        // Handled before the document is asked for, as the application's properties do not depend
        // on one.
        if (fTarget == "app")
            return FindProperty(QueryApplicationScript(), fProperty);
        const Document& document = context.GetDocument();
        // An ID of 0 stands for no item, so the target "document" leads to the root.
        return FindProperty(InterfacePtr<IScript>(fItem ? document.GetItem(fItem) : document.GetRoot()), fProperty);
    }

    // Records the error instead of throwing it, so a caller has to return by itself. The message
    // reads like: Cannot set "name": and then the dispatcher's reason.
    static void Fail(const char* action, const ScriptProperty& property, const ScriptResult& result)
    {
        const std::string message = fmt::format("Cannot {} \"{}\": {}", action, property.name, result.message);
        ErrorUtils::XoSetGlobalErrorCode(result.error, XoString::Plain(message));
    }

private:
    std::string fTarget;
    int32_t fItem = 0;
    std::string fProperty;
};

class Get final : public PropertyVerb {
public:
    void Run(VerbContext& context) override
    {
        const auto [object, property] = Find(context);
        const ScriptResult result = ScriptDispatcher().Get(object, property->id);
        if (result.error != kSuccess)
            return Fail("get", *property, result);
        context.PrintLine(WriteScriptJSON(result.value));
    }
};

class Set final : public PropertyVerb {
public:
    void Declare(Usage& usage) override
    {
        PropertyVerb::Declare(usage);
        usage.Positional("VALUE", "JSON; anything else counts as a string", fValue);
    }

    void Run(VerbContext& context) override
    {
        const auto [object, property] = Find(context);
        // The property has to be found first, because its description guides how the text is read.
        const ScriptData value = ReadScriptJSON(fValue, *property);
        // A provider takes a value without bytes for no change, so digits that are no bytes must not reach it.
        ScriptResult result = property->type == ScriptType::kStream && !value.QueryStream()
                                  ? ScriptResult{.error = kInvalidScriptValueError,
                                                 .message = ScriptElements::Spell(property->id) + ": " +
                                                            DescribeError(kInvalidScriptValueError)}
                                  : ScriptDispatcher().Set(object, property->id, value);
        // These two errors concern the value itself, so the message goes on to say which values
        // the property takes. For other errors that hint would mislead.
        if (result.error == kInvalidScriptValueError || result.error == kMissingScriptValueError)
            result.message += " It takes " + DescribeValues(*property) + ".";
        if (result.error != kSuccess)
            Fail("set", *property, result);
    }

private:
    std::string fValue;
};

const VerbRow kRows[] = {
    VerbRow::Of<Get>("get", VerbRow::kReads, "Prints a script property as JSON"),
    VerbRow::Of<Set>("set", VerbRow::kEdits, "Changes a script property"),
};

} // namespace
