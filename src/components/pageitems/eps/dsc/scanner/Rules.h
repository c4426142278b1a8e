#pragma once

#include "components/pageitems/eps/dsc/scanner/Pattern.h"
#include "components/pageitems/eps/dsc/scanner/ScanContext.h"

namespace dsc {

/// Runs once its rule's next state has been entered, with the text that matched.
using Action = void (*)(ScanContext&, std::string_view text);

/// What to do about one kind of text.
struct Rule {
    Pattern pattern;
    State next = State::kSame;
    Action action = nullptr;
    /// The `Condition` bits that must hold.
    uint8_t conditions = kAlways;
    /// When not 0, each match is collected as a number, and the rule takes effect only with this many.
    uint8_t numberCount = 0;
    /// The largest number that is collected as it stands.
    double numberLimit = HUGE_VAL;
};

/// The rules of one state. The longest match wins, and of equally long ones the first.
struct StateRules {
    State state;
    std::vector<Rule> rules;
};

/// Every comment that the scanner knows, and how its values are read.
std::vector<StateRules> MakeRules();

} // namespace dsc
