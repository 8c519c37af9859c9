/*
 * Feeds small JSON profiles to volumes in a fresh world and checks the values that the volume
 * manager blends from them. The fixture registers the test component type before any profile is
 * parsed, then installs the pipeline that supplies the manager. A test makes volumes, lets the
 * manager update, either directly with a position or through a whole world frame, and reads the
 * result from the manager's stack. The volumes hold the inputs and the stack holds the blended
 * copy, so a change to a volume shows only after the next update.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/pipeline/PipelineComponents.h"
#include "engine/pipeline/Volume.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
// Has one parameter of each kind the tests blend. The initial values matter: they are what the
// stack must show when no volume contributes.
class TestFog : public VolumeComponent {
    MAROVA_VOLUME_COMPONENT(TestFog)
public:
    FloatParameter density{0};
    ClampedFloatParameter amount{0, 0, 1};
    IntParameter steps{1};
    BoolParameter on{false};
    ColorParameter tint{Color{0, 0, 0, 0}};
    Vector2Parameter focus{Vector2(0)};
    // The names given here are the keys that profiles use in JSON. A key that matches none of them
    // is reported as an error.
    TestFog() {
        AddParameter("density", density);
        AddParameter("amount", amount);
        AddParameter("steps", steps);
        AddParameter("on", on);
        AddParameter("tint", tint);
        AddParameter("focus", focus);
    }
    bool IsActive() const override { return density.value > 0; }
};

class VolumeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        VolumeComponentRegistry::Register<TestFog>();
        InstallPipeline(world);
        manager = world.GetSystem<VolumeManager>();
    }
    // Volumes made here act everywhere; a test that wants a local one clears isGlobal itself. A
    // higher priority is applied later.
    Volume* MakeVolume(const char* profileJson, float weight, float priority) {
        GameObject* g = world.CreateGameObject("Volume");
        auto* v = g->AddComponent<Volume>();
        json::Document doc;
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and this
        // function has to return a pointer.
        EXPECT_TRUE(json::Parse(profileJson, doc));
        v->profile = VolumeProfile::FromJson(doc, "profile.json");
        v->weight = weight;
        v->priority = priority;
        return v;
    }
    World world;
    VolumeManager* manager = nullptr;
};
}  // namespace

TEST_F(VolumeFixture, OverriddenParametersBlendByWeightInPriorityOrder) {
    // Higher priority applies last, at its weight, over what lower ones left.
    MakeVolume(R"({"components": [{"type": "TestFog", "density": 4, "steps": {"override": true, "value": 10},
                                   "on": {"override": false, "value": true}, "amount": 3}]})",
               0.5f, 1);
    // Made second but applied first, since its priority is 0: blend order follows priority, not
    // creation. Its full weight replaces the defaults, which leaves density at 2 for the other
    // volume to blend from.
    MakeVolume(R"({"components": [{"type": "TestFog", "density": 2, "tint": [1, 0, 0, 1], "focus": [2, 4]}]})", 1, 0);
    manager->Update(Vector3(0));
    TestFog* fog = manager->Stack().GetComponent<TestFog>();
    EXPECT_FLOAT_EQ(fog->density.value, 3);   // 2 then half way to 4
    EXPECT_EQ(fog->steps.value, 5);           // default 1, half way to 10, truncated
    EXPECT_FALSE(fog->on.value);              // set but not overridden: no effect
    EXPECT_FLOAT_EQ(fog->amount.value, 0.5f); // clamped to 1 on read, then half way from 0
    EXPECT_EQ(fog->tint.value, (Color{1, 0, 0, 1}));
    EXPECT_EQ(fog->focus.value, Vector2(2, 4));
    EXPECT_TRUE(fog->IsActive());
}

TEST_F(VolumeFixture, StackReturnsToDefaultsWhenVolumesGoAway) {
    Volume* v = MakeVolume(R"({"components": [{"type": "TestFog", "density": 2, "on": true}]})", 1, 0);
    manager->Update(Vector3(0));
    // This pointer is kept across the later updates, so the test also relies on the stack
    // resetting its component in place and not replacing it.
    TestFog* fog = manager->Stack().GetComponent<TestFog>();
    EXPECT_TRUE(fog->on.value);
    // A weight of 0 leaves the volume in the world without effect. The update has to start from
    // the defaults again, or the old true and 2 would remain.
    v->weight = 0;
    manager->Update(Vector3(0));
    EXPECT_FALSE(fog->on.value);
    EXPECT_FLOAT_EQ(fog->density.value, 0);
    v->weight = 1;
    // The weight is back at 1, so only the inactive object can explain a density of 0.
    v->GetGameObject()->SetActive(false);
    world.Frame(1 / 60.0f);  // the installed manager runs in the late update
    EXPECT_FLOAT_EQ(fog->density.value, 0);
    EXPECT_FALSE(fog->IsActive());
    v->GetGameObject()->SetActive(true);
    world.Frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(fog->density.value, 2);
}

TEST_F(VolumeFixture, LocalVolumeAppliesOnlyWhileTheCameraIsInsideItsBox) {
    Volume* v = MakeVolume(R"({"components": [{"type": "TestFog", "density": 2}]})", 1, 0);
    v->isGlobal = false;
    v->GetGameObject()->GetTransform()->SetPosition({10, 0, 0});
    // Around x = 10 a box of size 4 spans 8 to 12 in x and -2 to 2 in y and z. The camera's first
    // place at the origin is outside it, and (11, 1, -1) is inside.
    v->size = {4, 4, 4};
    GameObject* camGo = world.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>();
    // No position is passed here: the manager's own update within the frame has to take it from
    // the camera.
    world.Frame(1 / 60.0f);
    TestFog* fog = manager->Stack().GetComponent<TestFog>();
    EXPECT_FLOAT_EQ(fog->density.value, 0);
    camGo->GetTransform()->SetPosition({11, 1, -1});
    world.Frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(fog->density.value, 2);
}

TEST_F(VolumeFixture, ProfileErrorsNameTheSourceTypeAndParameter) {
    std::vector<std::string> errors;
    // Only errors are collected, and each text is copied into a string because a view need not
    // outlive the call.
    int h = Log::AddListener([&](LogLevel l, std::string_view t) {
        if (l == LogLevel::Error) errors.emplace_back(t);
    });
    json::Document doc;
    // Three separate mistakes: an unknown component type, text where a number belongs, and a
    // parameter name that TestFog lacks.
    ASSERT_TRUE(json::Parse(R"({"components": [{"type": "NoSuchEffect"}, {"type": "TestFog", "density": "thick", "fog": 1}]})", doc));
    auto profile = VolumeProfile::FromJson(doc, "bad-profile.json");
    // The listener holds a reference to the local errors vector, so it must be gone before the
    // test returns.
    Log::RemoveListener(h);
    // Bad entries are reported and passed over; the profile and its TestFog component still come
    // out.
    ASSERT_TRUE(profile);
    EXPECT_NE(profile->Get<TestFog>(), nullptr);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("NoSuchEffect"), std::string::npos);
    EXPECT_NE(errors[1].find("density"), std::string::npos);
    EXPECT_NE(errors[2].find("'fog'"), std::string::npos);
    for (auto& e : errors) EXPECT_NE(e.find("bad-profile.json"), std::string::npos);
}

TEST_F(VolumeFixture, VolumeReadsItsProfileFromSceneValues) {
    // The prefab names its component by type, so "Volume" must be in the world's registry before
    // the prefab is instantiated.
    RegisterPipelineComponents(world.Registry());
    std::string err;
    auto prefab = Prefab::FromText(R"({"name": "Volume", "components": [{"type": "Volume", "weight": 0.25, "priority": 3,
        "profile": {"components": [{"type": "TestFog", "density": 8, "amount": {"override": false, "value": 1}}]}}]})",
                                   "scene.json", &err);
    ASSERT_TRUE(prefab) << err;
    world.Instantiate(*prefab);
    manager->Update(Vector3(0));
    TestFog* fog = manager->Stack().GetComponent<TestFog>();
    // A quarter of the way from the default 0 to 8. The amount stays at 0 because its value is
    // present but not overridden.
    EXPECT_FLOAT_EQ(fog->density.value, 2);
    EXPECT_FLOAT_EQ(fog->amount.value, 0);
}
