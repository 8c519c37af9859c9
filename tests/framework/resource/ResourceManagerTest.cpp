/*
 * Runs the resource and scene managers over real files in a temporary asset folder. Load requests
 * only queue work; world.Frame completes it and calls back, so the tests check that nothing has
 * happened before the frame as well as what happened after it. LoadPrefabNow is the exception and
 * returns its result directly. Scene results are announced as events, which the tests await for
 * one frame more.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/AssetFolder.h"
#include "engine/scene/World.h"
#include "framework/FrameworkModule.h"
#include "framework/event/EventManager.h"
#include "framework/event/FrameworkEvents.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/SceneManager.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

using framework::Asset;
using framework::AssetType;
using framework::UserData;

// The folder is declared before the world, so the files are still there while the world is torn
// down. InstallFramework adds the systems that the tests then look up, and has to run before
// res(), which dereferences the lookup without a check.
struct ResourceFixture : ::testing::Test {
    framework::test::AssetFolder assets;
    engine::World world;
    ResourceFixture() { framework::InstallFramework(world, assets.Root()); }
    framework::ResourceManager& res() { return *world.GetSystem<framework::ResourceManager>(); }
    void Frame() { world.Frame(1.f / 60); }
};

TEST_F(ResourceFixture, LoadsCompleteInALaterFrameByPriorityWithUserData) {
    assets.Write("Assets/Main/a.txt", "alpha");
    assets.Write("Assets/Main/b.txt", "beta");
    std::vector<std::string> order;
    // Only its address matters: the callback compares pointers to see whether the user data came
    // back unchanged.
    UserData token;
    framework::LoadAssetCallbacks cb;
    cb.success = [&](const std::string&, const Asset& a, float, UserData* u) {
        // Appends "+" when the token arrived, so a single string records both the order and the
        // user data.
        order.push_back(*a.text + (u == &token ? "+" : ""));
    };
    res().LoadAsset("Assets/Main/a.txt", AssetType::Text, 0, cb, &token);
    // Requested second but with priority 100 against 0, so "beta" is delivered first. No user data
    // is passed, hence no "+".
    res().LoadAsset("Assets/Main/b.txt", AssetType::Text, 100, cb);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(res().LoadingCount(), 2);
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"beta", "alpha+"}));
    EXPECT_TRUE(res().HasAsset("Assets/Main/a.txt"));
    EXPECT_FALSE(res().HasAsset("Assets/Main/zzz.txt"));
}

TEST_F(ResourceFixture, FailuresNameThePathAndTheReason) {
    assets.Write("Assets/Main/Bad.json", "{ not json");
    std::vector<std::string> errors;
    framework::LoadAssetCallbacks cb;
    cb.failure = [&](const std::string&, const std::string& error, UserData*) { errors.push_back(error); };
    res().LoadAsset("Assets/Main/Missing.txt", AssetType::Text, 0, cb);
    res().LoadAsset("Assets/Main/Bad.json", AssetType::Prefab, 0, cb);
    // The same file is requested as a prefab and as a texture. It fails each time for a different
    // reason: the first as JSON, the second as an image that does not decode.
    res().LoadAsset("Assets/Main/Bad.json", AssetType::Texture, 0, cb);
    Frame();
    // The three loads have equal priority, so the errors arrive in request order and can be
    // checked by index.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Assets/Main/Missing.txt"), std::string::npos);
    EXPECT_NE(errors[1].find("Bad.json"), std::string::npos);
    EXPECT_NE(errors[2].find("decode"), std::string::npos);
}

TEST_F(ResourceFixture, TemplatesAreParsedOncePerPathAndInitResourcesCallsBackLater) {
    assets.Write("Assets/Main/Thing.json", R"({"name":"Thing"})");
    auto a = res().LoadPrefabNow("Assets/Main/Thing.json");
    auto b = res().LoadPrefabNow("Assets/Main/Thing.json");
    ASSERT_NE(a, nullptr);
    // Both calls return the same object, not two equal ones, so a parsed template is shared by its
    // users.
    EXPECT_EQ(a, b);
    bool done = false;
    res().InitResources([&] { done = true; });
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);
}

TEST_F(ResourceFixture, SceneLoadBuildsTheSceneLaterAndUnloadRemovesIt) {
    assets.Write("Assets/Main/Scenes/Main.json",
                 R"({"scene":"Main","objects":[{"name":"Earth"},{"name":"role","children":[{"name":"puppet"}]}]})");
    auto* scenes = world.GetSystem<framework::SceneManager>();
    auto* events = world.GetSystem<framework::EventManager>();
    int loaded = 0;
    events->Subscribe(framework::LoadSceneSuccessEventArgs::EventId(),
                      [&](void*, const framework::GameEventArgs&) { ++loaded; });
    ASSERT_TRUE(scenes->LoadScene("Assets/Main/Scenes/Main.json"));
    // LoadScene returning true means the request was accepted; the objects do not exist until the
    // next frame.
    EXPECT_EQ(world.Find("Earth"), nullptr);
    Frame();
    // The path reaches the nested child, so this also shows that the hierarchy was built.
    EXPECT_NE(world.Find("role/puppet"), nullptr);
    EXPECT_TRUE(scenes->SceneIsLoaded("Assets/Main/Scenes/Main.json"));
    // The event is checked one frame after the scene was built, leaving the event manager a frame
    // to deliver it.
    Frame();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(scenes->UnloadScene("Assets/Main/Scenes/Main.json"));
    Frame();
    EXPECT_EQ(world.Find("Earth"), nullptr);
    int failed = 0;
    events->Subscribe(framework::LoadSceneFailureEventArgs::EventId(),
                      [&](void*, const framework::GameEventArgs&) { ++failed; });
    scenes->LoadScene("Assets/Main/Scenes/Nope.json");
    // One frame for the load to fail and one for the failure event to be delivered.
    Frame();
    Frame();
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(scenes->SceneIsLoading("Assets/Main/Scenes/Nope.json"));
}

TEST_F(ResourceFixture, TexturesDecodeToRgba) {
    // Two pixels of four bytes each: opaque red, then blue with alpha 128. The partial alpha shows
    // that the fourth channel survives and is not filled with 255.
    const unsigned char px[] = {255, 0, 0, 255, 0, 0, 255, 128};
    int len = 0;
    // The 8 is the row stride in bytes, 2 pixels times 4 channels. The encoder allocates the
    // buffer, so it is freed with the library's own macro once its bytes are in a string.
    unsigned char* png = stbi_write_png_to_mem(px, 8, 2, 1, 4, &len);
    ASSERT_NE(png, nullptr);
    assets.Write("Assets/Main/UI/red.png", std::string(reinterpret_cast<char*>(png), static_cast<size_t>(len)));
    STBIW_FREE(png);
    // Sharing ownership keeps the decoded image alive after the callback has returned.
    std::shared_ptr<const framework::Image> image;
    framework::LoadAssetCallbacks cb;
    cb.success = [&](const std::string&, const Asset& a, float, UserData*) { image = a.texture; };
    res().LoadAsset("Assets/Main/UI/red.png", AssetType::Texture, 0, cb);
    Frame();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(std::vector<std::uint8_t>(image->rgba.begin(), image->rgba.end()),
              (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
}

}  // namespace
