/*
 * Reads the stored text strictly as a whole number.
 */
#include "sdk/remoteconfig/ConfigValue.h"

#include <charconv>
#include <stdexcept>

namespace sdk::remoteconfig {

std::int64_t ConfigValue::LongValue() const {
    if (source_ == ValueSource::StaticValue && text_.empty()) return 0;
    std::int64_t value = 0;
    const char* end = text_.data() + text_.size();
    auto [ptr, ec] = std::from_chars(text_.data(), end, value);
    // The pointer check rejects trailing text such as "12abc"; a number too large for 64 bits sets
    // the error code.
    if (ec != std::errc() || ptr != end || text_.empty())
        throw std::invalid_argument("Remote config value is not a whole number: \"" + text_ + "\"");
    return value;
}

}  // namespace sdk::remoteconfig
