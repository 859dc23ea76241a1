#pragma once
// What the rating-dialog package hands its alert adapter: a title, a message and up to three answers.
#include <functional>
#include <optional>
#include <string>

namespace sdk::apprating {

struct AlertButton {
    std::optional<std::string> title;
    std::function<void()> handler;  // may be none
};

struct Alert {
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::optional<AlertButton> positive;
    std::optional<AlertButton> neutral;
    std::optional<AlertButton> negative;
};

}  // namespace sdk::apprating
