/*
 * Writes an event's parameters as one flat JSON object and hands it to the analytics service;
 * without a service, starting and logging both do nothing.
 */
#include "game/actions/StatAgents.h"

#include "framework/json/JsonWriter.h"
#include "game/actions/LocalCommercialServices.h"

namespace Marova {

void TTStatAgent::SetSaveFolder(std::string folder) {
    JsonLinesAnalyticsSink::SetSaveFolder(std::move(folder));
}

void TTStatAgent::Init() {
    if (!service_) return;
    AnalyticsInit init;
    init.clientId = clientId_;
    init.channel = Channel;
    init.gameVersion = GameVersion;
    init.regionFlag = true;
    service_->Init(init);
}

void TTStatAgent::LogEvent(const std::string& eventName, const StatParams& eventParams) {
    if (!service_) return;
    framework::json::JsonWriter w;
    w.StartObject();
    // StatParams is a std::map, so the members come out in key order, whatever order the caller
    // added them in.
    for (const auto& [key, value] : eventParams) w.Member(key, value);
    w.EndObject();
    service_->SendEvent(eventName, w.View());  // a failed send is not the game's concern
}

}  // namespace Marova
