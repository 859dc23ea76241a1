#pragma once
// One remote-configuration value: kept as text, read as a 64-bit integer or as text.
#include <cstdint>
#include <string>

namespace sdk::remoteconfig {

// Where a value came from: nowhere (the key is unknown), the registered defaults, or a fetch.
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    // An unknown key reads 0; text that is not a whole number in range raises std::invalid_argument.
    std::int64_t LongValue() const;
    const std::string& StringValue() const { return text_; }
    ValueSource source() const { return source_; }

private:
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
};

}  // namespace sdk::remoteconfig
