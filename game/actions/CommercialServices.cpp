/*
 * Reads the services' identifiers from a settings file and holds the one set of services for the
 * process, which GameCommercialServices hands out and SetGameCommercialServices replaces.
 */
#include "game/actions/CommercialServices.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/actions/LocalCommercialServices.h"
#include "game/shell/ServiceSettings.h"

namespace Marova {

CommercialConfig LoadCommercialConfig(const std::string& file) {
    CommercialConfig c;
    engine::json::Document doc;
    if (!ReadServiceSettings(file, doc)) return c;
    c.crashReportAppId = engine::json::GetString(doc, "crashReportAppId", "");
    c.rewardAdSlotCodeId = engine::json::GetString(doc, "rewardAdSlotCodeId", "");
    c.analyticsClientId = engine::json::GetString(doc, "analyticsClientId", "");
    // Without this member the struct's own default stays, not an empty string as for the three
    // above.
    c.deviceIdKey = engine::json::GetString(doc, "deviceIdKey", c.deviceIdKey);
    return c;
}

namespace {
CommercialServices& Installed() {
    static CommercialServices services;
    return services;
}
}  // namespace

CommercialServices& GameCommercialServices() {
    CommercialServices& s = Installed();
    // Checked on every call and member by member, so a set installed with only ad still gets local
    // analytics and crash services.
    if (!s.ad) s.ad = std::make_shared<LocalRewardVideoService>();
    if (!s.analytics) s.analytics = std::make_shared<JsonLinesAnalyticsSink>();
    if (!s.crash) s.crash = std::make_shared<LocalCrashReporter>();
    return s;
}

void SetGameCommercialServices(CommercialServices services) {
    Installed() = std::move(services);
}

}  // namespace Marova
