#pragma once
// The full text form of a caught error for the log: its type and its message.
#include <exception>
#include <string>

namespace Zest::CrossPromo::Utils {

class ExceptionText {
public:
    static std::string Of(const std::exception& e);
};

}  // namespace Zest::CrossPromo::Utils
