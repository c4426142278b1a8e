#include "components/pageitems/eps/dsc/scanner/DSCScanner.h"

#include "components/pageitems/eps/dsc/scanner/DSCValue.h"
#include "components/pageitems/eps/dsc/scanner/Rules.h"

#include <cassert>

namespace dsc {
namespace {

struct Match {
    const Rule* rule = nullptr;
    /// A character that no rule matches is passed over alone.
    size_t length = 1;
    /// Whether more text could change the outcome.
    bool provisional = false;
};

/// The rules of one state, indexed by the characters that can begin their matches.
class Matcher {
public:
    Matcher() = default;
    explicit Matcher(std::vector<Rule> rules) : fRules(std::move(rules))
    {
        assert(fRules.size() <= std::numeric_limits<RuleSet>::digits);
        for (size_t byte = 0; byte < fCandidates.size(); ++byte) {
            for (size_t index = 0; index < fRules.size(); ++index)
                fCandidates[byte] |= RuleSet{CanBegin(fRules[index], static_cast<char>(byte))} << index;
        }
    }

    /// How many characters at the start of the text begin no match. Nearly all of a file goes through here.
    size_t CountIdle(std::string_view text) const
    {
        const auto isCandidate = [this](uint8_t byte) { return fCandidates[byte] != 0; };
        return static_cast<size_t>(std::find_if(text.begin(), text.end(), isCandidate) - text.begin());
    }

    Match Longest(std::string_view text) const
    {
        Match best;
        Cursor in(text);
        for (RuleSet left = fCandidates[static_cast<uint8_t>(text.front())]; left != 0; left &= left - 1) {
            const Rule& rule = fRules[static_cast<size_t>(std::countr_zero(left))];
            const size_t length = MatchLength(rule.pattern, in);
            if (length > (best.rule ? best.length : 0))
                best = {&rule, length};
        }
        best.provisional = in.SawEnd();
        return best;
    }

private:
    using RuleSet = uint64_t;

    static bool CanBegin(const Rule& rule, char character)
    {
        Cursor in({&character, 1});
        return MatchLength(rule.pattern, in) > 0 || in.SawEnd();
    }

    std::vector<Rule> fRules;
    std::array<RuleSet, 256> fCandidates{};
};

const Matcher& MatcherOf(State state)
{
    static const std::vector<Matcher> matchers = [] {
        std::vector<Matcher> made(static_cast<size_t>(State::kSame));
        for (StateRules& each : MakeRules())
            made[static_cast<size_t>(each.state)] = Matcher(std::move(each.rules));
        return made;
    }();
    return matchers[static_cast<size_t>(state)];
}

void Apply(const Rule& rule, std::string_view text, ScanContext& scan)
{
    if (rule.conditions != kAlways && !scan.Allows(rule.conditions)) {
        scan.state = State::kSkipLine;
        return;
    }
    if (rule.numberCount != 0) {
        scan.numbers[scan.numberCount++] = std::min(DecodeDSCNumber(text), rule.numberLimit);
        if (scan.numberCount < rule.numberCount)
            return;
    }
    if (rule.next != State::kSame) {
        scan.state = rule.next;
        scan.numberCount = 0;
    }
    if (rule.action)
        rule.action(scan, text);
}

/// Acts on the next match, or reads the text that it takes to find one; false at the end of the input.
bool Step(ScanContext& scan)
{
    const Matcher& matcher = MatcherOf(scan.state);
    scan.input.Consume(matcher.CountIdle(scan.input.Text()));
    if (scan.input.Text().empty())
        return scan.input.ReadMore();

    const Match match = matcher.Longest(scan.input.Text());
    if (match.provisional && scan.input.ReadMore())
        return true;
    const std::string_view text = scan.input.Text().substr(0, match.length);
    scan.input.Consume(match.length);
    if (match.rule)
        Apply(*match.rule, text, scan);
    return true;
}

} // namespace
} // namespace dsc

bool DSCScanner::Scan(DSCInput& input, DOSEPSBinaryHeader::Section postScript)
{
    fContext.input.Open(input, postScript);
    while (!fContext.stopped && dsc::Step(fContext)) {
    }
    return !fContext.notPostScript;
}
