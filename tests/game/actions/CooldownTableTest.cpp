/*
 * Feeds elapsed seconds to RefreshCD by hand, so countdowns are tested without a clock or frames.
 * The last test joins the two halves: SetADCD files a cooldown under the key that CombineADKey
 * builds, and IsMarovaADAready looks it up by the same parts.
 */
#include <gtest/gtest.h>

#include "game/actions/PlayerADAgents.h"

using namespace Marova;

// Steps come only after a full second, drop the excess, take exactly one second off each record
// and remove what reaches zero.
TEST(CooldownTable, CountsDownInWholeStepsAndRemovesWhatRunsOut) {
    CooldownTable t;
    t.SetCD("a", 1.5f);
    // Available at once, but the record stays until the next step removes it and lists it as
    // expired.
    t.SetCD("zero", 0);
    t.SetCD("c", 3);
    EXPECT_TRUE(t.IsCDAvailable("zero"));
    EXPECT_FALSE(t.IsCDAvailable("a"));
    EXPECT_TRUE(t.IsCDAvailable("never"));
    EXPECT_EQ(t.GetRemainCD("never"), 0);

    t.RefreshCD(0.5f);  // not a step yet
    EXPECT_EQ(t.GetRemainCD("a"), 1.5f);
    // 0.5 + 0.6 passes one second, so 1.5 becomes 0.5.
    t.RefreshCD(0.6f);  // first step
    EXPECT_EQ(t.GetRemainCD("a"), 0.5f);
    EXPECT_EQ(t.ExpiredKeys(), std::vector<std::string>{"zero"});
    EXPECT_EQ(t.Count(), 2u);
    t.RefreshCD(1.7f);  // second step; the 0.7 s over the second is dropped
    EXPECT_TRUE(t.IsCDAvailable("a"));
    // The list covers the latest step only: "zero" is gone from it.
    EXPECT_EQ(t.ExpiredKeys(), std::vector<std::string>{"a"});
    EXPECT_EQ(t.GetRemainCD("c"), 1);
    // Had the 0.7 been kept, 0.7 + 0.5 would have made another step and left c at 0.
    t.RefreshCD(0.5f);
    EXPECT_EQ(t.GetRemainCD("c"), 1);
    t.SetCD("c", 4);  // setting again replaces
    EXPECT_EQ(t.GetRemainCD("c"), 4);
}

TEST(CooldownTable, CombineADKeyJoinsMemberNames) {
    EXPECT_EQ(CooldownTable::CombineADKey(EnumADType::AD_Supply_Dock, EnumDock::FarmDock1), "AD_Supply_Dock_FarmDock1");
    EXPECT_EQ(CooldownTable::CombineADKey(EnumADType::AD_Supply, EnumSupply::Hex), "AD_Supply_Hex");
    EXPECT_EQ(CooldownTable::CombineADKey(EnumADType::AD_Supply_City, EnumCity::DeepSea), "AD_Supply_City_DeepSea");
    EXPECT_EQ(CooldownTable::CombineADKey(EnumADType::AD_Produce, EnumMaterial::CannedFish), "AD_Produce_CannedFish");
    EXPECT_EQ(CooldownTable::CombineADKey(EnumADType::AD_EquipeDouble_Effective), "AD_EquipeDouble_Effective");
    // The overload with a builder must discard old text, and it leaves the key in the string.
    std::string builder = "left over";
    EXPECT_EQ(CooldownTable::CombineADKey(builder, EnumADType::AD_EquipeDouble_Interval), "AD_EquipeDouble_Interval");
    EXPECT_EQ(builder, "AD_EquipeDouble_Interval");
}

TEST(CooldownTable, SetADCDDefaultsToTwoSeconds) {
    PlayerADAgents ad;
    EXPECT_TRUE(ad.IsMarovaADAready(EnumADType::AD_Supply, EnumSupply::Hex));  // never set
    ad.SetADCD(EnumADType::AD_Supply, EnumSupply::Hex);
    ad.SetADCD(300.0f, EnumADType::AD_Supply_Dock, EnumDock::HeroDock1);
    EXPECT_EQ(ad.GetRemainCD("AD_Supply_Hex"), 2);
    EXPECT_EQ(ad.GetRemainCD("AD_Supply_Dock_HeroDock1"), 300);
    EXPECT_FALSE(ad.IsMarovaADAready(EnumADType::AD_Supply, EnumSupply::Hex));
    EXPECT_TRUE(ad.IsMarovaADAready(EnumADType::AD_Supply_Dock, EnumDock::FarmDock1));
    // Two calls are needed, since RefreshCD(2) would count as a single step.
    ad.RefreshCD(1);
    ad.RefreshCD(1);
    EXPECT_TRUE(ad.IsMarovaADAready(EnumADType::AD_Supply, EnumSupply::Hex));
    EXPECT_FALSE(ad.IsMarovaADAready(EnumADType::AD_Supply_Dock, EnumDock::HeroDock1));
}
