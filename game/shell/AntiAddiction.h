#pragma once
// The anti-addiction service (real-name and play-time control) behind an agent of our own. Desktop
// has no such service: the local default answers "may play" (500) at once.
#include <functional>
#include <memory>
#include <string>

namespace Marova {

struct AntiAddictionConfig {
    std::string clientId;  // issued by the service; configuration, empty by default
    bool useTimeLimit = true;
    bool usePaymentLimit = true;
    bool showSwitchAccount = false;
    // Names the device identifier the service sees (the identifier itself is never logged).
    std::string deviceIdKey = "marova.anti-addiction";
};

class IAntiAddictionAgent {
public:
    using ResultCallback = std::function<void(int code, const std::string& message)>;
    using ErrorCallback = std::function<void(const std::string& error)>;
    virtual ~IAntiAddictionAgent() = default;
    virtual void Init(const AntiAddictionConfig& config, ResultCallback onResult, ErrorCallback onError) = 0;
    // Starts the check for a user; the answer comes through the result callback.
    virtual void Startup(const std::string& userId, bool useServiceLogin) = 0;
    virtual void EnterGame() = 0;
    // False with a reason when the service refuses (the caller passes the failure on).
    virtual bool LeaveGame(std::string& error) = 0;
};

class LocalAntiAddictionService final : public IAntiAddictionAgent {
public:
    void Init(const AntiAddictionConfig& config, ResultCallback onResult, ErrorCallback onError) override;
    void Startup(const std::string& userId, bool useServiceLogin) override;
    void EnterGame() override { entered_ = true; }
    bool LeaveGame(std::string& error) override {
        entered_ = false;
        return true;
    }
    bool Entered() const { return entered_; }

private:
    ResultCallback onResult_;
    bool entered_ = false;
};

// The launch's check: init, start up for the device, react to the answer.
class AntiAddictionClient {
public:
    static constexpr int kMayPlay = 500;
    static constexpr int kRetryA = 1001;
    static constexpr int kRetryB = 9002;
    // A service that keeps answering "retry" at once would otherwise never let go.
    static constexpr int kMaxRetries = 3;

    explicit AntiAddictionClient(std::shared_ptr<IAntiAddictionAgent> agent) : agent_(std::move(agent)) {}
    void CheckAntiAddction(const AntiAddictionConfig& config, const std::string& deviceId);
    bool Leave(std::string& error) { return agent_->LeaveGame(error); }
    bool Entered() const { return entered_; }

private:
    void OnResult(int code);
    std::shared_ptr<IAntiAddictionAgent> agent_;
    std::string deviceId_;
    int retries_ = 0;
    bool entered_ = false;
};

// The game's one client, on the local service unless another agent was installed first.
AntiAddictionClient& GameAntiAddiction();
void SetGameAntiAddictionAgent(std::shared_ptr<IAntiAddictionAgent> agent);

// Reads the client identifier from the game's service settings file (JSON {"antiAddictionClientId": "", "deviceIdKey": "..."});
// a missing file or member gives the empty default.
AntiAddictionConfig LoadAntiAddictionConfig(const std::string& serviceSettingsFile);

}  // namespace Marova
