#pragma once
// A value with an Android and an iOS member; the running platform picks one.
#include "base/JsonUtils.h"
#include "engine/platform/Application.h"
#include "zest/Wrapper.h"

#include <nlohmann/json.hpp>

#include <any>
#include <utility>

namespace Zest {

template <class T = void>
class PlatformSpecific;

// The non-generic form, PlatformSpecific<>: every pair whatever its member type.
template <>
class PlatformSpecific<void> : public Wrapper {};

template <class T>
class PlatformSpecific : public PlatformSpecific<void> {
public:
    T android{};
    T ios{};

    PlatformSpecific() = default;
    PlatformSpecific(T androidValue, T iosValue)
        : android(std::move(androidValue)), ios(std::move(iosValue)) {}

    // The android member on Android, the ios member everywhere else (iOS and the editor).
    const T& Value() const {
        return engine::Application::platform() == engine::RuntimePlatform::Android ? android : ios;
    }
    std::any value() const override { return Value(); }
};

template <class T>
void to_json(nlohmann::json& json, const PlatformSpecific<T>& pair) {
    JsonUtils::WriteMember(json, "android", pair.android);
    JsonUtils::WriteMember(json, "ios", pair.ios);
}

template <class T>
void from_json(const nlohmann::json& json, PlatformSpecific<T>& pair) {
    JsonUtils::ExpectObject(json);
    JsonUtils::ReadMember(json, "android", pair.android);
    JsonUtils::ReadMember(json, "ios", pair.ios);
}

}  // namespace Zest
