#pragma once
// A dialog of the app's own that the package shows instead of the platform's alert.
#include <functional>
#include <string>

#include "sdk/apprating/Alert.h"

namespace sdk::apprating {

class IAlertAdapter {
public:
    virtual ~IAlertAdapter() = default;
    // Run by the adapter when its dialog closes.
    virtual void SetOnDismiss(std::function<void()> action) = 0;
    virtual void HandleEvent(const std::string& name, const std::string& value) = 0;
    virtual void Dismiss() = 0;
    virtual void Show(const Alert& alert) = 0;
};

}  // namespace sdk::apprating
