#pragma once

#include <utility>

/// Runs a clean-up on every way out of its scope.
template <class Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : fAction(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { fAction(); }

private:
    Action fAction;
};

/// Gives a variable a value until the end of the scope.
template <class Value>
class [[nodiscard]] ScopedValue {
public:
    ScopedValue(Value& variable, Value value) : fVariable(variable), fOld(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { fVariable = std::move(fOld); }

private:
    Value& fVariable;
    Value fOld;
};
