#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
std::vector<std::string> g_calls;

class Probe : public Component {
    MAROVA_COMPONENT(Probe)
public:
    std::string tag;
    GameObject* target = nullptr;
    void Read(const json::Value& v, LoadContext& ctx) override {
        tag = json::GetString(v, "tag", "?");
        ctx.RefLater(v, "target", [this](GameObject* g) { target = g; });
    }
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

const char* kTemplate = R"({
  "name": "Main", "position": [0, 1, 0],
  "components": [{"type": "Probe", "tag": "main", "target": "role/puppet"}, {"type": "NotBuiltYet", "x": 3}],
  "children": [
    {"name": "role", "euler": [0, 90, 0], "children": [
      {"name": "puppet", "layer": 6, "position": [0, 0, 2], "components": [{"type": "Probe", "tag": "puppet"}]}]},
    {"name": "Earth", "active": false, "children": [{"name": "ShallowSea", "children": [{"name": "ShallowSea_5"}]}]}
  ]})";
}  // namespace

class SceneGraph : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        world.Registry().Register<Probe>();
    }
    World world;
};

TEST_F(SceneGraph, TemplateBuildsTreeResolvesReferencesAndKeepsUnknownTypes) {
    std::string err;
    auto prefab = Prefab::FromText(kTemplate, "test.json", &err);
    ASSERT_TRUE(prefab) << err;
    GameObject* main = world.Instantiate(*prefab);
    ASSERT_NE(main, nullptr);
    auto* probe = main->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    GameObject* puppet = GameObject::Find("role/puppet");
    ASSERT_NE(puppet, nullptr);
    EXPECT_EQ(probe->target, puppet);
    EXPECT_EQ(puppet->Layer(), 6);
    // role is turned 90 degrees about y, so its child's local +z lands on world +x.
    Vector3 p = puppet->GetTransform()->Position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    auto* ph = dynamic_cast<PlaceholderComponent*>(main->GetComponentByTypeName("NotBuiltYet"));
    ASSERT_NE(ph, nullptr);
    EXPECT_EQ(json::GetInt(ph->Data(), "x", 0), 3);
    // Inactive objects are found by path, not by bare name.
    EXPECT_NE(GameObject::Find("Earth/ShallowSea/ShallowSea_5"), nullptr);
    EXPECT_EQ(GameObject::Find("ShallowSea_5"), nullptr);
    EXPECT_EQ(GameObject::Find("Earth/ShallowSea/ShallowSea_5")->GetTransform()->Path(), "Main/Earth/ShallowSea/ShallowSea_5");
}

TEST_F(SceneGraph, LifecycleOrderActivationAndDeferredDestroy) {
    GameObject* a = world.CreateGameObject("a");
    auto* p = a->AddComponent<Probe>();
    p->tag = "p";  // Awake already ran with the default tag
    world.Frame(1 / 60.0f);
    world.Frame(1 / 60.0f);
    std::vector<std::string> want = {".Awake", ".OnEnable", "p.Start", "p.Update", "p.Update"};
    EXPECT_EQ(g_calls, want);
    g_calls.clear();
    a->SetActive(false);
    world.Frame(1 / 60.0f);
    a->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
    g_calls.clear();
    Ref<Probe> ref(p);
    world.Destroy(a);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    world.Frame(1 / 60.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Update", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(SceneGraph, SetParentKeepsOrDropsWorldPose) {
    GameObject* parent = world.CreateGameObject("parent");
    parent->GetTransform()->SetPositionAndRotation({10, 0, 0}, math::Euler(0, 90, 0));
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    GameObject* child = world.CreateGameObject("child");
    child->GetTransform()->SetPosition({0, 0, 5});
    child->GetTransform()->SetParent(parent->GetTransform(), true);
    Vector3 wp = child->GetTransform()->Position();
    EXPECT_NEAR(wp.z, 5, 1e-4);
    EXPECT_NEAR(child->GetTransform()->LossyScale().x, 1, 1e-5);
    GameObject* other = world.CreateGameObject("other");
    other->GetTransform()->SetLocalPosition({0, 0, 1});
    other->GetTransform()->SetParent(parent->GetTransform(), false);
    Vector3 op = other->GetTransform()->Position();  // (0,0,1) scaled by 2, turned to +x, moved by 10
    EXPECT_NEAR(op.x, 12, 1e-4);
    Vector3 back = parent->GetTransform()->InverseTransformPoint(op);
    EXPECT_NEAR(back.z, 1, 1e-4);
    EXPECT_EQ(world.Roots().size(), 1u);
    // Deactivating the parent takes the child out of the hierarchy.
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
}

namespace {
// Has no per-frame hooks of its own: the world stops visiting it after the first frame.
class Quiet : public Component {
    MAROVA_COMPONENT(Quiet)
};
class Late : public Component {
    MAROVA_COMPONENT(Late)
public:
    std::string tag;
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
};
}  // namespace

// Components without a hook leave that hook's pass; the others keep creation order, a component
// destroyed during the frame is not called again, and one added later joins at the end.
TEST_F(SceneGraph, PerFrameHooksReachOnlyTheirComponentsInCreationOrder) {
    auto probe = [&](const std::string& tag) {
        Probe* p = world.CreateGameObject(tag)->AddComponent<Probe>();
        p->tag = tag;
        return p;
    };
    Probe* a = probe("a");
    for (int i = 0; i < 50; ++i) world.CreateGameObject("quiet")->AddComponent<Quiet>();
    Late* late = world.CreateGameObject("late")->AddComponent<Late>();
    late->tag = "late";
    Probe* b = probe("b");
    world.Frame(1 / 60.f);
    g_calls.clear();
    world.Frame(1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update", "late.LateUpdate"}));

    world.Destroy(a->GetGameObject());
    probe("c");
    g_calls.clear();
    world.Frame(1 / 60.f);  // a goes at the end of this frame; c starts
    world.Frame(1 / 60.f);
    g_calls.clear();
    world.Frame(1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Update", "c.Update", "late.LateUpdate"}));
    (void)b;
}
