#include <gtest/gtest.h>

#include "HeroWorld.h"
#include "game/shell/GameEvents.h"

namespace Marova {
namespace {

using engine::Vector3;

struct PlayerArrowTest : ::testing::Test {
    test::HeroWorld w;
    void Ask(ShowArrowEventArgs* e) {
        GameEntry::Event->Fire(nullptr, e);
        w.Frames(2);
    }
    engine::Transform* Candidate() { return w.hero->m_candidate.Get(); }
    bool ArrowShown() { return w.hero->m_arrow->GetGameObject()->ActiveSelf(); }
};

TEST_F(PlayerArrowTest, PointsAtTheNearestOnceAndHidesWhenAnyNodeOfTheKindIsReached) {
    test::StandInNode* near = w.ShowNode("Coral_8_0", 15);
    test::StandInNode* far = w.ShowNode("Coral_8_1", 25);
    ASSERT_TRUE(near && far);
    Ask(ShowArrowEventArgs::CreateForEntity(EnumEntity::Coral, 1002));
    ASSERT_EQ(Candidate(), near->GetTransform());
    EXPECT_TRUE(ArrowShown());
    // Three units out from the body, along the surface towards the target.
    const Vector3 p = w.BodyPosition();
    const Vector3 n = glm::normalize(p), d = near->GetTransform()->Position() - p;
    const Vector3 toward = glm::normalize(d - n * glm::dot(d, n));
    EXPECT_LT(glm::distance(w.hero->m_arrow->Position(), p + 3.f * toward), 0.1f);

    // The same request again is not worked out anew, even though the other node is nearer now.
    far->GetTransform()->SetPosition(w.Beside(10));
    Ask(ShowArrowEventArgs::CreateForEntity(EnumEntity::Coral, 1002));
    EXPECT_EQ(Candidate(), near->GetTransform());
    // A material no entity yields carries no entity type: nothing moves.
    Ask(ShowArrowEventArgs::CreateForMat(EnumMaterial::Wood));
    EXPECT_EQ(Candidate(), near->GetTransform());

    // Reaching the other node of that kind is enough.
    far->GetTransform()->SetPosition(w.Beside(2));
    w.Frames(2);
    EXPECT_EQ(Candidate(), nullptr);
    EXPECT_FALSE(ArrowShown());
    EXPECT_EQ(w.hero->m_preDataId, -1);

    // By serial id: the entity itself.
    Ask(ShowArrowEventArgs::CreateForSerial(near->Id()));
    EXPECT_EQ(Candidate(), near->GetTransform());
    EXPECT_TRUE(ArrowShown());
}

}  // namespace
}  // namespace Marova
