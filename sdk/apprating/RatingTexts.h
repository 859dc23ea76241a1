#pragma once
// The prompt's texts.
#include <string>

namespace sdk::apprating {

struct RatingTexts {
    std::string title;
    std::string message;
    std::string rateButton;
    std::string postponeButton;
    std::string rejectButton;
};

}  // namespace sdk::apprating
