/*
 * Checks how entities are shown, pooled, attached and hidden, using a real asset folder and a
 * world that runs the event, resource and entity systems. A show request only starts a load, and
 * the frames run by the test carry it to completion. The test logic writes each lifecycle hook to
 * one global list, so a test can compare the exact order of calls across several entities. That
 * list is cleared for each new fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/AssetFolder.h"
#include "engine/scene/World.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/event/FrameworkEvents.h"
#include "framework/resource/ResourceManager.h"

namespace {

using framework::Entity;
using framework::EntityLogic;
using framework::UserData;

std::vector<std::string> gHooks;

struct ShowData : UserData {
    int value = 0;
};

// Records its hooks as text with an id. For the four attach and detach hooks the id is that of the
// other side: "AttachTo1" is logged by the child and "Attached2" by the parent.
class TestBoat : public EntityLogic {
    MAROVA_COMPONENT(TestBoat)
public:
    int lastValue = 0;
    int updates = 0;
    void OnInit(UserData*) override { gHooks.push_back("Init" + std::to_string(Id())); }
    // Logged without an id, unlike the other recorded hooks.
    void OnRecycle() override { gHooks.push_back("Recycle"); }
    void OnShow(UserData* u) override {
        // Show data is optional and may be of another type. The cast then gives null and lastValue
        // keeps what it had, which for a pooled logic is the value from its earlier use.
        if (auto* d = dynamic_cast<ShowData*>(u)) lastValue = d->value;
        gHooks.push_back("Show" + std::to_string(Id()));
    }
    void OnHide(bool, UserData*) override { gHooks.push_back("Hide" + std::to_string(Id())); }
    void OnAttached(EntityLogic* c, engine::Transform*, UserData*) override {
        gHooks.push_back("Attached" + std::to_string(c->Id()));
    }
    void OnDetached(EntityLogic* c, UserData*) override { gHooks.push_back("Detached" + std::to_string(c->Id())); }
    void OnAttachTo(EntityLogic* p, engine::Transform*, UserData*) override {
        gHooks.push_back("AttachTo" + std::to_string(p->Id()));
    }
    void OnDetachFrom(EntityLogic* p, UserData*) override { gHooks.push_back("DetachFrom" + std::to_string(p->Id())); }
    void OnUpdate(float, float) override { ++updates; }
};

struct SpawnEventArgs : framework::EventArgs<SpawnEventArgs> {};

// The members depend on their order: the resource system needs the folder's root, and the world is
// destroyed before the folder is deleted. The world owns the systems, so the raw pointers are
// valid only while it lives.
struct EntityFixture : ::testing::Test {
    framework::test::AssetFolder assets;
    engine::World world;
    framework::EventManager* events = world.AddSystem(std::make_unique<framework::EventManager>());
    framework::ResourceManager* resources =
        world.AddSystem(std::make_unique<framework::ResourceManager>(assets.Root()));
    framework::EntityManager* entities = world.AddSystem(std::make_unique<framework::EntityManager>());
    const std::string boat = "Assets/Main/Entities/Boat.json";

    EntityFixture() {
        gHooks.clear();
        // Registering the class is what lets tests ask for the logic by the text "TestBoat".
        framework::LogicRegistry::Register<TestBoat>();
        assets.Write(boat, R"({"name":"Boat","children":[{"name":"deck","children":[{"name":"mast"}]}]})");
        entities->AddEntityGroup("Default", 0, 0, 0, 0);
    }
    void Frame() { world.Frame(1.f / 60); }
    // The entity must already be shown and use TestBoat, as neither the lookup nor the cast is
    // checked.
    TestBoat* Logic(int id) { return static_cast<TestBoat*>(entities->GetEntity(id)->Logic()); }
};

TEST_F(EntityFixture, ShowIsAsynchronousAndReportsSuccess) {
    int successes = 0;
    events->Subscribe(framework::ShowEntitySuccessEventArgs::EventId(), [&](void*, const framework::GameEventArgs& e) {
        // The comparison adds 1 only for entity -1, so an event for another id would not count.
        successes += static_cast<const framework::ShowEntitySuccessEventArgs&>(e).entityId == -1;
    });
    ShowData data;
    data.value = 5;
    // The request takes a pointer to data that is read when the entity is shown, so data must
    // still exist during the next frame.
    ASSERT_TRUE(entities->ShowEntity<TestBoat>(-1, boat, "Default", 60, &data));
    EXPECT_FALSE(entities->HasEntity(-1));
    EXPECT_TRUE(entities->IsLoadingEntity(-1));
    EXPECT_FALSE(entities->ShowEntity<TestBoat>(-1, boat, "Default"));  // already loading
    Frame();
    ASSERT_TRUE(entities->HasEntity(-1));
    Entity* e = entities->GetEntity(-1);
    EXPECT_EQ(e->GetGameObject()->GetComponent<TestBoat>(), e->Logic());
    EXPECT_EQ(e->EntityAssetName(), boat);
    EXPECT_EQ(Logic(-1)->lastValue, 5);
    EXPECT_EQ(gHooks, (std::vector<std::string>{"Init-1", "Show-1"}));
    Frame();
    // The count is read after a second frame, which leaves time for an event queued during the
    // first.
    EXPECT_EQ(successes, 1);
    EXPECT_GE(Logic(-1)->updates, 1);
}

TEST_F(EntityFixture, HideThenShowOfTheSameAssetReusesInstanceAndLogic) {
    entities->ShowEntity(-1, "TestBoat", boat, "Default");
    Frame();
    Entity* first = entities->GetEntity(-1);
    EntityLogic* logic = first->Logic();
    engine::GameObject* go = first->GetGameObject();
    ASSERT_TRUE(entities->HideEntity(-1));
    // The entity is gone for lookups at once, while its object is only switched off and kept in
    // the group's pool.
    EXPECT_FALSE(entities->HasEntity(-1));
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(entities->GetEntityGroup("Default")->PooledCount(), 1);
    entities->ShowEntity<TestBoat>(-2, boat, "Default");
    Frame();
    Entity* second = entities->GetEntity(-2);
    ASSERT_NE(second, nullptr);
    // The pooled entity comes back under the new id -2 with the same logic and game object. The
    // hook list therefore has no "Init-2": OnInit ran once for the instance, while OnShow runs for
    // each use.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Logic(), logic);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(gHooks, (std::vector<std::string>{"Init-1", "Show-1", "Hide-1", "Recycle", "Show-2"}));
}

TEST_F(EntityFixture, AttachAndDetachCallTheHooksInOrderAndHideTakesChildren) {
    entities->ShowEntity<TestBoat>(1, boat, "Default");
    entities->ShowEntity<TestBoat>(2, boat, "Default");
    Frame();
    gHooks.clear();
    ASSERT_TRUE(entities->AttachEntity(2, 1, "deck/mast"));
    EXPECT_EQ(entities->GetEntity(2)->GetTransform()->Parent()->GetGameObject()->Name(), "mast");
    EXPECT_EQ(entities->GetParentEntity(2), entities->GetEntity(1));
    // Entity 2 is still a child of 1 here, and the refused call leaves that link alone, so the
    // detach below succeeds.
    EXPECT_FALSE(entities->AttachEntity(1, 2));  // would make a cycle
    ASSERT_TRUE(entities->DetachEntity(2));
    EXPECT_EQ(entities->GetParentEntity(2), nullptr);
    entities->AttachEntity(2, 1);
    // Drops the hooks of the attach calls so that the list holds only what hiding the parent
    // causes. The child is detached, hidden and recycled before the parent's own OnHide runs.
    gHooks.clear();
    entities->HideEntity(1);
    EXPECT_FALSE(entities->HasEntity(2));
    EXPECT_EQ(gHooks, (std::vector<std::string>{"DetachFrom1", "Detached2", "Hide2", "Recycle", "Hide1", "Recycle"}));
}

TEST_F(EntityFixture, AttachHooksRunChildFirst) {
    entities->ShowEntity<TestBoat>(1, boat, "Default");
    entities->ShowEntity<TestBoat>(2, boat, "Default");
    Frame();
    gHooks.clear();
    entities->AttachEntity(2, 1);
    entities->DetachEntity(2);
    // Attaching and detaching both tell the child first and the parent second.
    EXPECT_EQ(gHooks, (std::vector<std::string>{"AttachTo1", "Attached2", "DetachFrom1", "Detached2"}));
}

TEST_F(EntityFixture, FailuresAreReportedWithTheAsset) {
    std::vector<std::string> errors;
    events->Subscribe(framework::ShowEntityFailureEventArgs::EventId(), [&](void*, const framework::GameEventArgs& e) {
        auto& f = static_cast<const framework::ShowEntityFailureEventArgs&>(e);
        errors.push_back(f.entityAssetName + "|" + std::to_string(f.entityId));
    });
    struct Case {
        std::string logic, asset, group;
    } cases[] = {
        {"TestBoat", "Assets/Main/Entities/Missing.json", "Default"},
        {"NoSuchLogic", boat, "Default"},
        {"TestBoat", boat, "NoSuchGroup"},
    };
    int id = 10;
    // The requests get ids 10, 11 and 12. The missing asset is found out only when loading runs,
    // while the unknown logic and group are refused inside the call, so id 10 is reported last
    // although it was asked for first.
    for (auto& c : cases) entities->ShowEntity(id++, c.logic, c.asset, c.group);
    Frame();
    Frame();
    EXPECT_EQ(entities->EntityCount(), 0);
    EXPECT_EQ(entities->LoadingCount(), 0);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], boat + "|11");  // rejected at once, reported first
    EXPECT_EQ(errors[2], "Assets/Main/Entities/Missing.json|10");
}

TEST_F(EntityFixture, ALogicComponentInTheTemplateIsUsedRatherThanANewOne) {
    // This registry serves component types named in templates and is separate from the
    // LogicRegistry filled by the fixture. Raft.json needs it to create its TestBoat.
    world.Registry().Register<TestBoat>();
    assets.Write("Assets/Main/Entities/Raft.json", R"({"name":"Raft","components":[{"type":"TestBoat"}]})");
    entities->ShowEntity(4, "TestBoat", "Assets/Main/Entities/Raft.json", "Default");
    Frame();
    ASSERT_TRUE(entities->HasEntity(4));
    std::vector<TestBoat*> logics;
    entities->GetEntity(4)->GetGameObject()->GetComponents(logics);
    // A second component would mean that the manager had added its own logic beside the one from
    // the template.
    ASSERT_EQ(logics.size(), 1u);
    EXPECT_EQ(entities->GetEntity(4)->Logic(), logics[0]);
}

TEST_F(EntityFixture, ShowRequestedFromAnEventHandlerCompletesInTheNextFrame) {
    events->Subscribe(SpawnEventArgs::EventId(), [&](void*, const framework::GameEventArgs&) {
        entities->ShowEntity<TestBoat>(7, boat, "Default");
    });
    events->Fire(nullptr, SpawnEventArgs::Acquire());
    // This frame delivers the event, and the handler asks for the entity while the frame is
    // running. The load is still pending when the frame ends.
    Frame();
    EXPECT_TRUE(entities->IsLoadingEntity(7));
    Frame();
    EXPECT_TRUE(entities->HasEntity(7));
}

TEST_F(EntityFixture, HidingWhileLoadingCancelsTheShow) {
    entities->ShowEntity<TestBoat>(3, boat, "Default");
    EXPECT_TRUE(entities->HideEntity(3));
    Frame();
    EXPECT_FALSE(entities->HasEntity(3));
    // No hook ran at all, so the cancelled show did not get as far as OnInit.
    EXPECT_TRUE(gHooks.empty());
}

}  // namespace
