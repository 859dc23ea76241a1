/*
 * Lays the --ads text over the network's current defaults, storing the result only once the whole
 * text has parsed.
 */
#include "app/ads/AdsOption.h"

#include "sdk/mediation/IronSource.h"
#include "sdk/mediation/MediationSettings.h"

namespace app {

void ApplyAdsOption(const std::string& text) {
    using sdk::mediation::IronSource;
    IronSource::SetDefaults(sdk::mediation::MediationSettings::Parse(text, IronSource::Defaults()));
}

}  // namespace app
