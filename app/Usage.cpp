/*
 * Reads command-line words into the variables that a verb has declared. Each declaration records
 * where its value goes; Parse then rewrites the words with SpellOut, lets CLI11 match them and has
 * the readers convert the text. The variables are held by reference, so they must outlive Parse.
 * SplitShellWords makes such words from one line of text.
 */
#include "app/Usage.h"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <charconv>

namespace {

/// Beyond these lengths an item's matrix could no longer be inverted, and the item never be moved or resized again.
constexpr XoReal kShortestSide = 0.001, kLongestLength = 1e9;

bool AreTwoBetween(const std::vector<XoReal>& numbers, XoReal least, XoReal most)
{
    return numbers.size() == 2 && std::min(numbers[0], numbers[1]) >= least && std::max(numbers[0], numbers[1]) <= most;
}

void Expect(bool condition, const std::string& text, const char* what)
{
    if (!condition)
        throw UsageError("'" + text + "' is not " + what);
}

template <class Number>
bool ReadNumber(std::string_view text, Number& value)
{
    // The whole text must be used up, so '12pt' fails. std::from_chars ignores the locale, so a
    // point stays the decimal sign, and it accepts 'inf' and 'nan', which the last test refuses.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

/// Empty unless every part is a number.
std::vector<XoReal> ReadNumbers(std::string_view text, char separator)
{
    std::vector<XoReal> numbers;
    // The bound lets start equal the size, so that a separator at the end leaves an empty last
    // part: '1,2,' reads 1, then 2, then fails on the empty rest. Empty text fails the same way.
    for (size_t start = 0, end; start <= text.size(); start = end + 1) {
        end = std::min(text.find(separator, start), text.size());
        if (!ReadNumber(text.substr(start, end - start), numbers.emplace_back()))
            return {};
    }
    return numbers;
}

} // namespace

void ParseArgument(const std::string& text, std::string& value)
{
    value = text;
}

void ParseArgument(const std::string& text, PWFile& value)
{
    Expect(!text.empty(), text, "the name of a file");
    value = PWFile(text);
}

void ParseArgument(const std::string& text, int32_t& value)
{
    Expect(ReadNumber(text, value) && value >= 1, text, "a whole number from 1 up");
}

void ParseArgument(const std::string& text, XoReal& value)
{
    Expect(ReadNumber(text, value), text, "a number");
}

void ParseArgument(const std::string& text, std::vector<XoReal>& value)
{
    value = ReadNumbers(text, ',');
    Expect(!value.empty(), text, "a list of numbers");
}

void ParseArgument(const std::string& text, XoPoint& value)
{
    const std::vector<XoReal> numbers = ReadNumbers(text, ',');
    // Must come before the indexing: a list that did not parse arrives empty.
    Expect(AreTwoBetween(numbers, -kLongestLength, kLongestLength), text, "a point X,Y, each from -1e9 to 1e9");
    value = {numbers[0], numbers[1]};
}

void ParseArgument(const std::string& text, Size& value)
{
    // '0x10' is the two numbers 0 and 10 here, not a hexadecimal one, and fails because 0 is below
    // 0.001.
    const std::vector<XoReal> numbers = ReadNumbers(text, 'x');
    Expect(AreTwoBetween(numbers, kShortestSide, kLongestLength), text, "a size WxH, each from 0.001 to 1e9");
    value = {numbers[0], numbers[1]};
}

void Usage::Flag(const std::string& name, const std::string& help, bool& value)
{
    fArguments.push_back({.name = name, .help = help, .flag = &value});
}

void Usage::AddReader(const std::string& name, const std::string& form, const std::string& help, Need need,
                      Reader reader)
{
    fArguments.push_back({name, form, help, need, std::move(reader)});
}

bool Usage::Argument::HasName(const std::string& word) const
{
    // For '-o,--output' the comma keeps the match whole: '-o' and '--output' are found, '--out' is
    // not.
    return name == word || name.starts_with(word + ",") || name.ends_with("," + word);
}

/// Rewrites the two forms that the parser would misread. With "-h" among its options it takes "-hello" for a call for
/// help, and after "--name=" it takes the next word for the value.
std::vector<std::string> Usage::SpellOut(const std::vector<std::string>& words) const
{
    const auto takesValue = [this](const std::string& word) {
        return word.starts_with('-') &&
               std::any_of(fArguments.begin(), fArguments.end(),
                           [&](const Argument& argument) { return !argument.flag && argument.HasName(word); });
    };
    std::vector<std::string> spelled;
    auto word = words.begin();
    // '--' ends the options unless it is itself a value; from there on the words are copied as
    // they are.
    for (bool isValue = false; word != words.end() && (isValue || *word != "--"); ++word) {
        const std::string withoutLast = word->substr(0, word->size() - 1);
        if (!isValue && word->ends_with('=') && takesValue(withoutLast))
            spelled.insert(spelled.end(), {withoutLast, ""});
        else
            spelled.push_back(!isValue && *word == "-h" ? "--help" : *word);
        // In '-o -h' the second word is the value of the first, so it stays '-h' and is not taken
        // for an option.
        isValue = !isValue && takesValue(*word);
    }
    spelled.insert(spelled.end(), word, words.end());
    return spelled;
}

std::optional<std::string> Usage::Parse(const std::string& command, const std::string& summary,
                                        std::vector<std::string> words) const
{
    CLI::App parser(summary, command);
    parser.set_help_flag("--help", "Print this help");
    parser.footer(fFooter);
    for (const Argument& argument : fArguments) {
        if (argument.flag) {
            parser.add_flag(argument.name, *argument.flag, argument.help);
            continue;
        }
        const auto read = [&argument](const CLI::results_t& texts) {
            try {
                argument.reader(texts.back());
            } catch (const UsageError& error) {
                // Gives for example "--page: '0' is not a whole number from 1 up". UsageError is
                // no CLI::ParseError, so it passes the handlers below.
                throw UsageError(argument.name + ": " + error.what());
            }
            return true;
        };
        parser.add_option(argument.name, read, argument.help)
            ->type_name(argument.form)
            ->required(argument.need == kRequired);
    }
    // CallForHelp and ExtrasError derive from ParseError, so they must be caught ahead of it.
    try {
        words = SpellOut(words);
        // CLI11 takes the words of a vector from its back.
        std::reverse(words.begin(), words.end());
        parser.parse(words);
    } catch (const CLI::CallForHelp&) {
        return parser.help();
    } catch (const CLI::ExtrasError& error) {
        const std::vector<std::string> extras = parser.remaining();
        const bool looksLikeOption = extras.size() == 1 && extras.front().starts_with('-');
        throw UsageError(error.what() +
                         std::string(looksLikeOption ? " (if it is no option, put '--' before it)" : ""));
    } catch (const CLI::ParseError& error) {
        throw UsageError(error.what());
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> SplitShellWords(std::string_view line)
{
    std::vector<std::string> words;
    bool inWord = false;
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char letter = line[i];
        // A carriage return counts as a space, so a line that ends in CR LF leaves none in its
        // last word.
        if (!quote && (letter == ' ' || letter == '\t' || letter == '\r')) {
            inWord = false;
            continue;
        }
        // Only at the start of a word: 'a#b' stays whole.
        if (!inWord && letter == '#')
            break;
        // A quotation mark starts a word too, so a pair with nothing between gives an empty
        // argument.
        if (!std::exchange(inWord, true))
            words.emplace_back();
        // Outside quotes a backslash takes the next character as it is; between double quotes it
        // does so only before the four listed, and between single quotes never. At the end of the
        // line it stands for itself.
        const bool escapes = letter == '\\' && i + 1 < line.size() && quote != '\'' &&
                             (!quote || std::string_view("\"\\$`").find(line[i + 1]) != std::string_view::npos);
        if (escapes)
            words.back() += line[++i];
        else if (quote ? letter == quote : letter == '"' || letter == '\'')
            quote = quote ? 0 : letter;
        else
            words.back() += letter;
    }
    if (quote)
        return std::nullopt;
    return words;
}
