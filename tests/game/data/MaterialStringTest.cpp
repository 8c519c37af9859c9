/*
 * Checks the parsing of item strings written as name,amount or name,amount,low,high and joined by
 * semicolons. An entry with a window is kept only when a drawn number r satisfies low <= r < high,
 * and the Parse helper injects r so that the table cases are repeatable. The other tests cover the
 * shared random source, the result of a failed parse, and ParseCommon, which reads the same shape
 * for different enumerations but ignores windows.
 */
#include <gtest/gtest.h>

#include "framework/random/Random.h"
#include "game/data/MaterialString.h"

using namespace Marova;

namespace {

struct Pair {
    EnumMaterial id;
    int number;
    bool operator==(const Pair&) const = default;
};

// Fixes the draw at r and reduces the items to id and number so that lists compare with ==. If
// draws is given, it counts how often the parser asked for a number.
std::vector<Pair> Parse(std::string_view text, int r, int* draws = nullptr) {
    std::vector<MaterialItem> items;
    std::string error;
    PercentDraw draw = [&] {
        if (draws) ++*draws;
        return r;
    };
    EXPECT_TRUE(splitNeedMat(text, items, error, draw)) << error;
    std::vector<Pair> out;
    for (const auto& item : items) out.push_back({item.id, item.number});
    return out;
}

struct SplitCase {
    const char* label;
    const char* text;
    int r;
    std::vector<Pair> expected;
};

class SplitNeedMatCase : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitNeedMatCase, Parses) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(Parse(c.text, c.r), c.expected);
}

using M = EnumMaterial;
// Only exactly four fields make a window: Coin,5,0,0 is dropped, but Coin,5,0,0,7 is read as a
// plain amount and kept. With the window 0,30 a draw of 0 keeps Pearl and a draw of 30 drops it.
INSTANTIATE_TEST_SUITE_P(
    Strings, SplitNeedMatCase,
    ::testing::Values(SplitCase{"Empty", "", 0, {}}, SplitCase{"Blank", "  \t ", 0, {}},
                      SplitCase{"Two", "Coin,100;Wood,20", 0, {{M::Coin, 100}, {M::Wood, 20}}},
                      SplitCase{"BlanksAroundFields", "  Coin , 5 ", 0, {{M::Coin, 5}}},
                      SplitCase{"EmptyWindowNever", "Coin,5,0,0", 0, {}},
                      SplitCase{"FullWindowAlways", "Coin,5,0,100", 99, {{M::Coin, 5}}},
                      SplitCase{"WindowLowIncluded", "Coin,100;Pearl,1,0,30", 0, {{M::Coin, 100}, {M::Pearl, 1}}},
                      SplitCase{"WindowHighExcluded", "Coin,100;Pearl,1,0,30", 30, {{M::Coin, 100}}},
                      SplitCase{"ThreeFieldsNoWindow", "Coin,5,10", 99, {{M::Coin, 5}}},
                      SplitCase{"FiveFieldsNoWindow", "Coin,5,0,0,7", 50, {{M::Coin, 5}}},
                      SplitCase{"NegativeAmount", "Coin,-3", 0, {{M::Coin, -3}}}),
    [](const auto& info) { return std::string(info.param.label); });

// With one shared draw the windows 0-50 and 50-100 complement each other, so exactly one item
// survives: 49 gives Wood, 50 gives Stone. Separate draws could give both or neither.
TEST(SplitNeedMat, OneDrawDecidesEveryWindowOfTheString) {
    for (int r : {0, 49, 50, 99}) {
        int draws = 0;
        auto items = Parse("Wood,1,0,50;Stone,1,50,100", r, &draws);
        EXPECT_EQ(draws, 1);
        ASSERT_EQ(items.size(), 1u) << r;
        EXPECT_EQ(items[0].id, r < 50 ? M::Wood : M::Stone);
    }
    int draws = 0;
    Parse("   ", 0, &draws);
    EXPECT_EQ(draws, 0);
}

TEST(SplitNeedMat, SharedSourceDrawsInRange) {
    framework::Random::SetSeed(7);
    int wood = 0;
    // front() needs a non-empty result, which the two complementary windows guarantee. About 200
    // of the 400 draws should be Wood, so the bounds leave wide room for chance.
    for (int i = 0; i < 400; ++i) wood += splitNeedMat("Wood,1,0,50;Stone,1,50,100").front().id == M::Wood;
    EXPECT_GT(wood, 100);
    EXPECT_LT(wood, 300);
}

TEST(SplitNeedMat, BadStringsFailWithNothingReturned) {
    for (const char* text : {"coin,5", "Gold,5", "Coin,5;", ";Coin,5", "Coin,5;;Wood,1", "Coin,five", "Coin", "Coin,",
                             "Coin,5,a,50", "Coin,5;Pearl,1,0,30;Nope,1,0,30"}) {
        // The list starts filled to prove that a failure clears it. In the last string Coin and
        // Pearl are both valid at draw 0, yet the unknown name after them discards everything.
        std::vector<MaterialItem> items{MaterialItem(M::Fish, 1)};
        std::string error;
        EXPECT_FALSE(splitNeedMat(text, items, error, [] { return 0; })) << text;
        EXPECT_TRUE(items.empty()) << text;
        EXPECT_NE(error.find(text), std::string::npos) << error;
    }
}

TEST(ParseCommon, IgnoresWindowsAndTakesAnyEnumeration) {
    std::vector<CommonItem<EnumMaterial>> mats;
    std::string error;
    ASSERT_TRUE(ParseCommon<EnumMaterial>(" Coin,5,0,0; Wood , 2 ", mats, error)) << error;
    EXPECT_EQ(mats, (std::vector<CommonItem<EnumMaterial>>{{M::Coin, 5}, {M::Wood, 2}}));

    std::vector<CommonItem<EnumCity>> cities;
    ASSERT_TRUE(ParseCommon<EnumCity>("ShallowSea,1;UnknownSea7,3", cities, error)) << error;
    EXPECT_EQ(cities, (std::vector<CommonItem<EnumCity>>{{EnumCity::ShallowSea, 1}, {EnumCity::UnknownSea7, 3}}));

    // mats still holds Coin and Wood here, so a successful parse of an empty string has to clear
    // the output too.
    EXPECT_TRUE(ParseCommon<EnumMaterial>("", mats, error));
    EXPECT_TRUE(mats.empty());
    EXPECT_FALSE(ParseCommon<EnumMaterial>("ShallowSea,1", mats, error));
    EXPECT_NE(error.find("'ShallowSea'"), std::string::npos) << error;
}

}  // namespace
