/*
 * Runs the anti-addiction client against a scripted service and against the local one, and checks
 * when it lets the player in. The scripted service answers inside the start-up call, so a whole
 * exchange, with its retries, is over when the check returns. The tests then compare how often the
 * service was started and entered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/shell/AntiAddiction.h"

using namespace Marova;

namespace {
// Answers with a scripted list of codes, one per start-up, at once.
class ScriptedService : public IAntiAddictionAgent {
public:
    std::vector<int> answers;
    int startups = 0, enters = 0;
    std::string lastUser;
    ResultCallback cb;
    void Init(const AntiAddictionConfig&, ResultCallback r, ErrorCallback) override { cb = std::move(r); }
    void Startup(const std::string& user, bool) override {
        lastUser = user;
        // Once the list runs out the last code repeats, so {1001} asks for a retry for ever. The
        // list must not be empty.
        int code = startups < static_cast<int>(answers.size()) ? answers[static_cast<size_t>(startups)] : answers.back();
        // The count goes up before the callback, so a start-up made from inside it would take the
        // next code.
        ++startups;
        cb(code, "");
    }
    void EnterGame() override { ++enters; }
    bool LeaveGame(std::string&) override { return true; }
};
}  // namespace

// Code 500 enters the game, 1001 and 9002 start the service again, and 42 does neither. With
// {9002, 9002, 500} that makes three start-ups and one enter.
TEST(AntiAddiction, AnswersDriveEnterRetryOrNothing) {
    struct Case {
        std::vector<int> answers;
        int startups, enters;
    } cases[] = {
        {{500}, 1, 1},
        {{1001, 500}, 2, 1},
        {{9002, 9002, 500}, 3, 1},
        {{42}, 1, 0},
        {{1001}, 1 + AntiAddictionClient::kMaxRetries, 0},  // never hangs on a service that keeps saying retry
    };
    for (auto& c : cases) {
        auto svc = std::make_shared<ScriptedService>();
        svc->answers = c.answers;
        AntiAddictionClient client(svc);
        client.CheckAntiAddction({}, "device-1");
        EXPECT_EQ(svc->startups, c.startups);
        EXPECT_EQ(svc->enters, c.enters);
        EXPECT_EQ(svc->lastUser, "device-1");
    }
}

TEST(AntiAddiction, LocalServiceLetsThePlayerIn) {
    auto svc = std::make_shared<LocalAntiAddictionService>();
    AntiAddictionClient client(svc);
    std::vector<std::string> lines;
    int h = engine::Log::AddListener([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    // The configuration file does not exist, and the local service must still let the player in.
    client.CheckAntiAddction(LoadAntiAddictionConfig("/nonexistent/service.json"), "device-2");
    engine::Log::RemoveListener(h);
    EXPECT_TRUE(svc->Entered());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "玩家登录后判断当前玩家可以进行游戏");
    for (auto& l : lines) EXPECT_EQ(l.find("device-2"), std::string::npos);  // the device id is never logged
}
