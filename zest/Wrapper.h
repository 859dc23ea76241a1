#pragma once
#include <any>

namespace Zest {

// The untyped view of a per-platform value pair, for code that handles every kind alike.
class Wrapper {
public:
    virtual ~Wrapper() = default;
    // The member chosen for the running platform.
    virtual std::any value() const = 0;
};

}  // namespace Zest
