#pragma once

#include "sdk/values/Geometry.h"
#include "sdk/values/PWFile.h"

#include <functional>
#include <stdexcept>
#include <vector>

/// The command line is wrong; the text says how.
struct UsageError : std::runtime_error {
    using runtime_error::runtime_error;
};

struct Size {
    XoReal width = 0;
    XoReal height = 0;
};

/// Each reads one argument, or throws `UsageError`.
void ParseArgument(const std::string& text, std::string& value);
void ParseArgument(const std::string& text, PWFile& value);
/// A whole number from 1 up.
void ParseArgument(const std::string& text, int32_t& value);
/// A finite number.
void ParseArgument(const std::string& text, XoReal& value);
/// Numbers with commas between them.
void ParseArgument(const std::string& text, std::vector<XoReal>& value);
/// X,Y
void ParseArgument(const std::string& text, XoPoint& value);
/// WxH, both from 0.001 up.
void ParseArgument(const std::string& text, Size& value);

template <class Value>
void ParseArgument(const std::string& text, std::optional<Value>& value)
{
    ParseArgument(text, value.emplace());
}

/// The arguments that a verb takes. Each is read into a variable of the verb's, which keeps its value when an optional
/// argument is absent.
class Usage {
public:
    enum Need { kOptional, kRequired };
    using Reader = std::function<void(const std::string& text)>;

    /// A `name` such as "FILE" is positional; "--page" and "-o,--output" are options. `form` shows the value in the
    /// help.
    template <class Value>
    void Add(const std::string& name, const std::string& form, const std::string& help, Value& value,
             Need need = kOptional)
    {
        AddReader(name, form, help, need, [&value](const std::string& text) { ParseArgument(text, value); });
    }

    template <class Value>
    void Positional(const std::string& name, const std::string& help, Value& value)
    {
        Add(name, "", help, value, kRequired);
    }

    /// An argument that is one of some words.
    template <class Value>
    void Choice(const std::string& name, const std::string& help, Value& value,
                std::vector<std::pair<std::string, std::type_identity_t<Value>>> choices, Need need = kOptional)
    {
        std::string form;
        for (const auto& choice : choices)
            form += (form.empty() ? "" : "|") + choice.first;
        AddReader(name, form, help, need, [&value, choices, form](const std::string& text) {
            for (const auto& choice : choices)
                if (choice.first == text)
                    return void(value = choice.second);
            throw UsageError("'" + text + "' is not one of " + form);
        });
    }

    void Flag(const std::string& name, const std::string& help, bool& value);
    /// Text that ends the help.
    void Footer(std::string text) { fFooter = std::move(text); }
    void AddReader(const std::string& name, const std::string& form, const std::string& help, Need need, Reader reader);

    /// Reads the words. When they ask for help, answers its text instead. Throws `UsageError`.
    std::optional<std::string> Parse(const std::string& command, const std::string& summary,
                                     std::vector<std::string> words) const;

private:
    struct Argument {
        std::string name;
        std::string form;
        std::string help;
        Need need = kOptional;
        Reader reader;
        bool* flag = nullptr;

        bool HasName(const std::string& word) const;
    };

    std::vector<std::string> SpellOut(const std::vector<std::string>& words) const;

    std::vector<Argument> fArguments;
    std::string fFooter;
};

/// The words of a line that is quoted as in a shell; "#" begins a comment. Nothing while a quotation is open.
std::optional<std::vector<std::string>> SplitShellWords(std::string_view line);
