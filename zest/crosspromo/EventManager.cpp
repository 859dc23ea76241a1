/*
 * Raises each of the four events only when it has subscribers and passes the argument on
 * unchanged, so a nullptr asset or message reaches the handlers, which must check for it.
 */
#include "zest/crosspromo/EventManager.h"

namespace Zest::CrossPromo {

void EventManager::InitComplete(const std::string& format) {
    if (initComplete.HasSubscribers()) initComplete.Invoke(format);
}
void EventManager::ClickEvent(const AssetModel* asset) {
    if (click.HasSubscribers()) click.Invoke(asset);
}
void EventManager::ShownEvent(const AssetModel* asset) {
    if (shown.HasSubscribers()) shown.Invoke(asset);
}
void EventManager::ErrorEvent(const std::string* message) {
    if (error.HasSubscribers()) error.Invoke(message);
}

}  // namespace Zest::CrossPromo
