#pragma once
// The events through which the downloader and the view report to the cross promotion's facade.
// An asset or an error passed as nullptr is the empty one.
#include <exception>
#include <string>

#include "engine/core/Event.h"
#include "zest/crosspromo/AssetModel.h"

namespace Zest::CrossPromo {

class EventManager {
public:
    engine::Event<const std::string&> initComplete;
    engine::Event<const AssetModel*> click;
    engine::Event<const AssetModel*> shown;
    // The error's message; nullptr means "no video to show".
    engine::Event<const std::string*> error;

    void InitComplete(const std::string& format);
    void ClickEvent(const AssetModel* asset);
    void ShownEvent(const AssetModel* asset);
    void ErrorEvent(const std::string* message);
};

}  // namespace Zest::CrossPromo
