#pragma once

#include "sdk/values/XoString.h"

#include <map>
#include <mutex>
#include <optional>
#include <variant>

enum SessionKey : int32_t {
    /// A bool, present while a placed graphic is drawn: whether at high quality.
    kItemDrawingKey = 30,
    /// A `std::string`.
    kRegionCodeKey = 48,
    kMathMLCreationLogKey = 86,
    kMathJaxScriptInputKey = 111,
    kMathJaxScriptOutputPathKey = 112,
    kResetMathMLSwatchKey = 122,
    kMathJaxScriptModeKey = 123,
    kMathMLPendingApplyLogKey = 128
};

/// Values that last for the session and that every thread sees.
class PagewellSessionDataManager {
public:
    using Value = std::variant<bool, int32_t, XoString, std::string>;

    static PagewellSessionDataManager& GetInstance();

    void Insert(SessionKey key, Value value);
    void RemoveKey(SessionKey key);
    void RemoveAllKeys();
    std::optional<Value> Find(SessionKey key) const;

    /// The value, or `absent` when there is none of that type.
    template <class Type>
    Type Get(SessionKey key, Type absent = {}) const
    {
        const std::optional<Value> value = Find(key);
        return value && std::holds_alternative<Type>(*value) ? std::get<Type>(*value) : absent;
    }

private:
    mutable std::mutex fMutex;
    std::map<SessionKey, Value> fValues;
};

/// Holds a session value until the end of its scope, then removes the key.
class ScopedSessionValue {
public:
    ScopedSessionValue(SessionKey key, PagewellSessionDataManager::Value value) : fKey(key)
    {
        PagewellSessionDataManager::GetInstance().Insert(key, std::move(value));
    }
    ScopedSessionValue(const ScopedSessionValue&) = delete;
    ScopedSessionValue& operator=(const ScopedSessionValue&) = delete;
    ~ScopedSessionValue() { PagewellSessionDataManager::GetInstance().RemoveKey(fKey); }

private:
    SessionKey fKey;
};
