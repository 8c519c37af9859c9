/*
 * Checks that save entries keep their type, key and value through JSON and back, and that JSON
 * with no matching entry type is refused.
 */
#include <gtest/gtest.h>

#include "app/runner/SaveJson.h"

using namespace marova::app;
using T = SaveEntry::Type;

TEST(SaveJson, TypesSurviveExportAndImport) {
    // Only the field matching the type carries the value. The three strings cover text that is a
    // JSON object, text that merely starts like one, and a JSON array.
    std::vector<SaveEntry> in(6);
    in[0] = {T::Bool, "Setting.MusicMuted", true, 0, 0, ""};
    in[1] = {T::Int, "Player.Hero", false, 3, 0, ""};
    in[2] = {T::Float, "Some.Float", false, 0, 2.0, ""};
    in[3] = {T::String, "Player.Material", false, 0, 0, R"({"Coin":{"id":1010,"number":5}})"};
    in[4] = {T::String, "Plain", false, 0, 0, "hello {not json"};
    in[5] = {T::String, "List", false, 0, 0, "[1,2,3]"};
    std::string text = SaveEntriesToJson(in);
    // The decimal point must be written even for a whole number, as it is what distinguishes a
    // float from an int in the JSON.
    EXPECT_NE(text.find("\"Some.Float\": 2.0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"id\": 1010"), std::string::npos) << "object values are embedded as JSON: " << text;
    std::vector<SaveEntry> back;
    std::string err;
    ASSERT_TRUE(SaveEntriesFromJson(text, back, err)) << err;
    ASSERT_EQ(back.size(), in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(back[i].key, in[i].key);
        EXPECT_EQ(back[i].type, in[i].type) << in[i].key;
    }
    EXPECT_TRUE(back[0].b);
    EXPECT_EQ(back[1].i, 3);
    EXPECT_DOUBLE_EQ(back[2].f, 2.0);
    EXPECT_EQ(back[3].s, in[3].s);  // the embedded object comes back as the same text
    EXPECT_EQ(back[4].s, in[4].s);
    EXPECT_EQ(back[5].s, "[1,2,3]");
}

// The cases are a top level that is no object, a null value, whose key the error must contain, and
// text that breaks off.
TEST(SaveJson, RejectsWhatHasNoStoredType) {
    std::vector<SaveEntry> out;
    std::string err;
    EXPECT_FALSE(SaveEntriesFromJson("[1]", out, err));
    EXPECT_FALSE(SaveEntriesFromJson("{\"a\": null}", out, err));
    EXPECT_NE(err.find("a"), std::string::npos);
    EXPECT_FALSE(SaveEntriesFromJson("{\"a\": ", out, err));
}
