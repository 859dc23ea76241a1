#pragma once
// Stand-in for the attribution SDK: one instance per app key, initialise, connect, opt in or out,
// custom events. Each call is recorded in analytics/tenjin.jsonl and logged; the key never is.
// One instance per running engine, so every headless run starts fresh.
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace sdk::attribution {

class Tenjin : public engine::Service {
public:
    // The instance for this app's key; an empty key, or a second different one, raises
    // std::invalid_argument.
    static Tenjin& GetInstance(const std::string& apiKey);

    void Init(const std::string& apiKey);
    // Ignored with a warning before Init.
    void Connect();
    void OptIn();
    void OptOut();
    // Dropped with a warning before Init.
    void SendEvent(const std::string& eventName);

    bool isInitialized() const { return initialized_; }
    int connectCount() const { return connects_; }
    // Unset until the game opts in or out.
    std::optional<bool> optedIn() const { return optedIn_; }

private:
    std::string apiKey_;
    bool initialized_ = false;
    int connects_ = 0;
    std::optional<bool> optedIn_;
};

}  // namespace sdk::attribution
