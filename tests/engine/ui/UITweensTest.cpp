/*
 * Runs a fade and a fill to their end, then destroys the target partway through another fade to
 * check that the tween ends with it.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

using namespace engine;

TEST(UITweens, FadeAndFillReachTheirEndAndDieWithTheirComponent) {
    World world;
    InstallTweens(world);
    GameObject* go = world.CreateGameObject("form");
    auto* group = go->AddComponent<CanvasGroup>();
    auto* image = go->AddComponent<Image>();
    group->alpha = 0;
    image->SetFillAmount(1);
    Tweens::Fade(group, 1, 0.3f);
    Tweens::FillAmount(image, 0.25f, 0.3f);
    // Thirty frames make 0.5 s, well past the 0.3 s of both tweens.
    for (int i = 0; i < 30; ++i) world.Frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    Tween t = Tweens::Fade(group, 0, 1);
    world.Destroy(go);
    // Five frames cover about 0.08 s of a one-second fade, so the tween cannot have ended by
    // running out.
    for (int i = 0; i < 5; ++i) world.Frame(1 / 60.0f);  // no touch of the freed group
    EXPECT_FALSE(t.IsActive());
}
