/*
 * Feeds small JSON recipes, given as text, to the sprite loader and follows the result onward:
 * what a series expands to, which message a bad recipe leaves, which pixels the renderer sets and
 * which icons named by a table have no sprite. Load is the common entry for these in-memory
 * recipes, and the Recipe it fills goes on to RenderSprite or MissingIcons. The last test reads
 * the real content folders instead and prints what is missing. Each test builds its own Recipe, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "tools/spritegen/IconDemand.h"

namespace {

using spritegen::Recipe;

// Passes the text as a recipe set of one file named "test.json", so a case needs no folder on
// disk. On false the reason is in error.
bool Load(const std::string& text, Recipe& out, std::string& error) {
    return spritegen::LoadRecipeTexts({{"test.json", text}}, out, error);
}

// Pixels are four bytes each, row after row without padding; c runs 0 to 3 for red, green, blue,
// alpha. In a 64 wide image, alpha of (2, 2) is byte (2 * 64 + 2) * 4 + 3 = 523. There is no
// bounds check, so x and y must lie inside the image.
int Channel(const spritegen::Image& img, int x, int y, int c) {
    return int(img.Bytes()[(size_t(y) * img.Width() + x) * 4 + size_t(c)]);
}

TEST(SpriteRecipe, SeriesExpandNamesNumbersRampsAndStyles) {
    Recipe r;
    std::string error;
    ASSERT_TRUE(Load(R"({"size": 32,
        "styles": {"disc": [{"circle": [0.5, 0.5, 0.4], "fill": "$bg"}]},
        "series": [{"name": "part/Tool{n}", "from": 2, "to": 4, "style": "disc",
                    "ramps": {"bg": ["#ff0000", "#00ff00"]}, "layers": [{"text": "{n}", "at": [0.5, 0.5], "fill": "#000000"}]}]})",
                     r, error))
        << error;
    // Both ends of the range count: from 2 to 4 gives three sprites.
    ASSERT_EQ(r.sprites.size(), 3u);
    EXPECT_EQ(r.sprites[0].name, "part/Tool2");
    EXPECT_EQ(r.sprites[2].name, "part/Tool4");
    // Layers of the style come before the series' own, so index 0 is the disc and index 1 the
    // text. Sprite 1 is n = 3, and {n} is filled in inside the layer as well as in the name.
    EXPECT_EQ(r.sprites[1].layers[1].text, "3");
    // The ramp wraps: 2 -> red, 3 -> green, 4 -> red again.
    EXPECT_FLOAT_EQ(r.sprites[0].layers[0].fill.r, 1.0f);
    EXPECT_FLOAT_EQ(r.sprites[1].layers[0].fill.g, 1.0f);
    EXPECT_FLOAT_EQ(r.sprites[2].layers[0].fill.r, 1.0f);
    // The series gives no size, so the one at the top of the recipe applies.
    EXPECT_EQ(r.sprites[0].width, 32);
}

// Two cases guard against endless expansion: a style that uses itself must stop at a nesting
// limit, and a variable defined as itself must end as an unusable fill.
TEST(SpriteRecipe, BadRecipesNameTheSpriteAndTheProblem) {
    struct Case {
        const char* text;
        // A fragment looked for anywhere in the message, so the wording around it is free to
        // change.
        const char* expected;
    } cases[] = {
        {R"({"sprites": [{"name": "a", "style": "nope"}]})", "a: unknown style \"nope\""},
        {R"({"sprites": [{"name": "a", "layers": [{"circle": [0.5, 0.5], "fill": "#fff000"}]}]})",
         "\"circle\" must be a list of 3"},
        {R"({"sprites": [{"name": "a", "layers": [{"circle": [0.5, 0.5, 0.2], "fill": "red"}]}]})", "fill \"red\""},
        {R"({"sprites": [{"name": "a", "layers": [{"text": "~", "at": [0.5, 0.5], "fill": "#000000"}]}]})", "no '~'"},
        {R"({"sprites": [{"name": "../x", "layers": [{"circle": [0.5, 0.5, 0.2], "fill": "#000000"}]}]})",
         "relative path"},
        {R"({"sprites": [{"name": "a", "layers": [{"circle": [0.5, 0.5, 0.2], "fill": "#000000"}]},
                         {"name": "a", "layers": [{"circle": [0.5, 0.5, 0.2], "fill": "#000000"}]}]})",
         "drawn twice"},
        {R"({"styles": {"s": [{"use": "s"}]}, "sprites": [{"name": "a", "style": "s"}]})", "nest too deep"},
        {R"({"sprites": [{"name": "a", "vars": {"c": "$c"}, "layers": [{"circle": [0.5, 0.5, 0.2], "fill": "$c"}]}]})",
         "fill \"$c\""},
        {"{not json", "parse error"},
    };
    for (const Case& c : cases) {
        Recipe r;
        std::string error;
        EXPECT_FALSE(Load(c.text, r, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

TEST(SpriteRaster, ShapesCoverTheirPixelsWithSmoothEdgesAndStableBytes) {
    Recipe r;
    std::string error;
    ASSERT_TRUE(Load(R"({"size": 64, "sprites": [{"name": "t", "layers": [
        {"circle": [0.5, 0.5, 0.4], "fill": "#ff0000", "stroke": "#0000ff", "width": 0.1},
        {"rect": [0.0, 0.0, 0.1, 0.1], "fill": "#00ff0080"}]}]})",
                     r, error))
        << error;
    // Shape numbers are fractions of the sprite size: at 64 the centre 0.5 is 32, the radius 0.4
    // is 25.6 and the green corner is 6.4 pixels wide.
    spritegen::Image img = spritegen::RenderSprite(r.sprites[0]);
    EXPECT_EQ(Channel(img, 32, 32, 0), 255);  // fill
    EXPECT_EQ(Channel(img, 32, 32, 3), 255);
    EXPECT_EQ(Channel(img, 32, 6, 2), 255);  // on the stroke (radius 25.6, width 6.4)
    EXPECT_EQ(Channel(img, 63, 63, 3), 0);   // outside everything
    EXPECT_EQ(Channel(img, 2, 2, 1), 255);   // half-transparent green corner
    // 0x80 is 128. The colour is not multiplied by alpha, or the green above would be about half.
    EXPECT_EQ(Channel(img, 2, 2, 3), 128);
    // An edge pixel is partly covered, not stair-stepped.
    int edgeAlpha = Channel(img, 32 + 28, 32, 3);
    // The stroke ends at 25.6 + 3.2 = 28.8 from the centre, inside this pixel, which spans 28 to
    // 29.
    EXPECT_GT(edgeAlpha, 0);
    EXPECT_LT(edgeAlpha, 255);
    std::vector<unsigned char> a = img.EncodePng(), b = spritegen::RenderSprite(r.sprites[0]).EncodePng();
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // A PNG file starts with one non-letter byte, so the name sits at bytes 1 to 3.
    EXPECT_EQ(std::string(a.begin() + 1, a.begin() + 4), "PNG");
}

TEST(SpriteRaster, TextLightsTheGlyphCells) {
    Recipe r;
    std::string error;
    // "1" at 7 px per cell: its stem is the middle column.
    ASSERT_TRUE(Load(
        R"({"size": 70, "sprites": [{"name": "t", "layers": [{"text": "1", "at": [0.5, 0.5], "height": 0.7, "fill": "#ffffff"}]}]})",
        r, error))
        << error;
    spritegen::Image img = spritegen::RenderSprite(r.sprites[0]);
    EXPECT_EQ(Channel(img, 35, 35, 3), 255);  // stem
    // The stem spans 31.5 to 38.5, so pixel 22 is in the second cell to its left.
    EXPECT_EQ(Channel(img, 22, 35, 3), 0);    // left of the stem
}

TEST(IconDemands, TableIconColumnsMissingFromTheRecipeAreListedOnce) {
    Recipe r;
    std::string error;
    ASSERT_TRUE(
        Load(R"({"sprites": [{"name": "hero/Hero1", "layers": [{"circle": [0.5, 0.5, 0.2], "fill": "#000000"}]}]})", r,
             error));
    std::vector<spritegen::IconDemand> demands;
    spritegen::TableIconDemands(
        "HeroLevel",
        "# hero ranks\n\t1\tSailor\tHero1\tHero1\t\t0\t100\t2\tx\tCoin,5\n"
        "\t2\tMate\tHero2\tHero1\t\t0\t100\t2\tx\tCoin,5\n\t3\tMate\tHero2\tHero1\t\t0\t100\t2\tx\tCoin,5\n",
        demands);
    ASSERT_EQ(demands.size(), 3u);
    auto missing = spritegen::MissingIcons(demands, r);
    // Rows 2 and 3 both name Hero2 but give one entry, placed at the first of them. Hero1 is drawn
    // by the recipe and drops out.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].name, "hero/Hero2");
    EXPECT_EQ(missing[0].where, "HeroLevel.txt row 2 column Appearance");
}

// Information, not a gate: the tables are still being filled, so this lists what the recipe lacks.
TEST(IconDemands, RealContentMissingIconsListed) {
    Recipe r;
    std::string error;
    ASSERT_TRUE(spritegen::LoadRecipeDir(MAROVA_SOURCE_DIR "/content/sprites", r, error)) << error;
    auto demands = spritegen::ReadIconDemands(MAROVA_SOURCE_DIR "/content/tables",
                                              MAROVA_SOURCE_DIR "/content/static/Assets/Main/Localization");
    auto missing = spritegen::MissingIcons(demands, r);
    std::printf("sprites drawn: %zu, icons the content names: %zu, missing: %zu\n", r.sprites.size(), demands.size(),
                missing.size());
    for (const auto& m : missing) std::printf("  missing %s (%s)\n", m.name.c_str(), m.where.c_str());
}

}  // namespace
