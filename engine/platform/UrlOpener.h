#pragma once
// Opens web and store pages in the system's browser or store. Only http, https and the store links
// ("market://", "itms-apps://") are opened; anything else (files, scripts, other programs' schemes) is
// refused with a warning. Without a window the address is recorded and logged instead of opened.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class UrlOpener : public Service {
public:
    static UrlOpener& Get() { return Engine::Current().GetService<UrlOpener>(); }

    // False when refused or the system could not open it.
    bool Open(const std::string& url);
    static bool IsAllowed(const std::string& url);

    // The addresses opened without a window, in order.
    const std::vector<std::string>& openedUrls() const { return opened_; }
    void ClearOpenedUrls() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

}  // namespace engine
