/*
 * Runs the launch check against an agent and records whether play may begin. CheckAntiAddction
 * registers the callbacks and starts the agent, whose answer code comes back to OnResult; that
 * enters the game, starts again or gives up. One lazily created client serves the whole game.
 */
#include "game/shell/AntiAddiction.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/shell/ServiceSettings.h"

namespace Marova {

void LocalAntiAddictionService::Init(const AntiAddictionConfig&, ResultCallback onResult, ErrorCallback) {
    onResult_ = std::move(onResult);
}

// Answers inside the call itself, so OnResult has already run when CheckAntiAddction returns. Init
// must come first, or there is no callback to answer.
void LocalAntiAddictionService::Startup(const std::string&, bool) {
    if (onResult_) onResult_(AntiAddictionClient::kMayPlay, "");
}

void AntiAddictionClient::CheckAntiAddction(const AntiAddictionConfig& config, const std::string& deviceId) {
    deviceId_ = deviceId;
    retries_ = 0;
    // The callback holds a bare this, so the client must outlive any answer from the agent.
    agent_->Init(
        config, [this](int code, const std::string&) { OnResult(code); },
        [](const std::string& error) { engine::Log::Error(error); });
    agent_->Startup(deviceId_, false);
}

void AntiAddictionClient::OnResult(int code) {
    if (code == kMayPlay) {
        agent_->EnterGame();
        entered_ = true;
        engine::Log::Info("玩家登录后判断当前玩家可以进行游戏");
    } else if (code == kRetryA || code == kRetryB) {
        // Retries 1 to 3 start the agent again; the fourth such answer stops. The count is reset
        // by a new check.
        if (++retries_ > kMaxRetries) {
            engine::Log::Error("anti-addiction service keeps asking to start again (code " + std::to_string(code) +
                               "); giving up after " + std::to_string(kMaxRetries) + " retries");
            return;
        }
        agent_->Startup(deviceId_, false);
    }
}

namespace {
std::unique_ptr<AntiAddictionClient>& GameClient() {
    static std::unique_ptr<AntiAddictionClient> client;
    return client;
}
}  // namespace

AntiAddictionClient& GameAntiAddiction() {
    auto& c = GameClient();
    if (!c) c = std::make_unique<AntiAddictionClient>(std::make_shared<LocalAntiAddictionService>());
    return *c;
}

void SetGameAntiAddictionAgent(std::shared_ptr<IAntiAddictionAgent> agent) {
    // Replaces the earlier client, so references from GameAntiAddiction no longer hold and the
    // entered state starts over.
    GameClient() = std::make_unique<AntiAddictionClient>(std::move(agent));
}

AntiAddictionConfig LoadAntiAddictionConfig(const std::string& file) {
    AntiAddictionConfig c;
    engine::json::Document doc;
    if (!ReadServiceSettings(file, doc)) return c;
    c.clientId = engine::json::GetString(doc, "antiAddictionClientId", "");
    c.deviceIdKey = engine::json::GetString(doc, "deviceIdKey", c.deviceIdKey);
    return c;
}

}  // namespace Marova
