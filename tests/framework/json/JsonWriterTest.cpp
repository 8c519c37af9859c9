/*
 * Pins the exact bytes the JSON writer produces for a record, then checks that the vector and
 * quaternion readers accept what it wrote as well as members in another order. A change in number
 * formatting or member order therefore fails here even if the result is still valid JSON.
 */
#include <gtest/gtest.h>

#include "framework/json/JsonWriter.h"

using namespace framework::json;

namespace {
// A saved record as the game writes it: members in declaration order.
struct PortPose {
    int city = 101;
    engine::Vector3 position{1.0f, 0.1f, -2.5f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.5f, 0.0f};  // (w, x, y, z)
    std::string name = "海港";
    bool open = true;
};

std::string Write(const PortPose& p) {
    JsonWriter w;
    w.StartObject()
        .Member("city", p.city)
        .Vector3("position", p.position)
        .Quaternion("rotation", p.rotation)
        .Member("name", p.name)
        .Member("open", p.open)
        .EndObject();
    EXPECT_TRUE(w.Ok());
    EXPECT_TRUE(w.Complete());
    return w.GetString();
}
}  // namespace

TEST(JsonWriter, RecordBytesAreFixed) {
    // Floats are written with the digits of the double they widen to, so 0.1f becomes
    // 0.10000000149011612, and whole values keep ".0". The quaternion is constructed w first but
    // written x, y, z, w.
    const std::string expected =
        "{\"city\":101,\"position\":{\"x\":1.0,\"y\":0.10000000149011612,\"z\":-2.5},"
        "\"rotation\":{\"x\":0.0,\"y\":0.5,\"z\":0.0,\"w\":1.0},\"name\":\"海港\",\"open\":true}";
    EXPECT_EQ(Write(PortPose{}), expected);
    EXPECT_EQ(Write(PortPose{}), expected);  // byte-stable

    JsonWriter w;
    // JSON has no NaN. The writer puts 0 in its place so the text stays well formed, and reports
    // the problem through Ok().
    w.StartArray().Double(std::nan("")).EndArray();
    EXPECT_FALSE(w.Ok());
    EXPECT_EQ(w.GetString(), "[0]");
    w.Clear();
    w.StartObject().Key("raw").Raw("{\"a\":[1,2]}").EndObject();
    EXPECT_EQ(w.GetString(), "{\"raw\":{\"a\":[1,2]}}");
}

TEST(JsonWriter, ReadersTakeAnyMemberOrder) {
    engine::json::Document doc;
    ASSERT_TRUE(engine::json::Parse(R"({"p":{"z":3,"y":2.5,"x":1},"q":{"w":0.5,"y":1,"x":0,"z":0},"n":4})", doc));
    engine::Vector3 v{9, 9, 9};
    ASSERT_TRUE(ReadVector3(doc, "p", v));
    EXPECT_EQ(v, engine::Vector3(1, 2.5f, 3));
    engine::Quaternion q{};
    ASSERT_TRUE(ReadQuaternion(doc, "q", q));
    EXPECT_EQ(q.w, 0.5f);
    EXPECT_EQ(q.y, 1.0f);
    // "n" exists but is a number, not an object, and is refused just like a missing member.
    EXPECT_FALSE(ReadVector3(doc, "n", v));
    EXPECT_FALSE(ReadVector3(doc, "missing", v));

    // Round trip through the writer.
    PortPose p;
    engine::json::Document back;
    ASSERT_TRUE(engine::json::Parse(Write(p), back));
    engine::Vector3 pos{};
    engine::Quaternion rot{};
    ASSERT_TRUE(ReadVector3(back, "position", pos));
    ASSERT_TRUE(ReadQuaternion(back, "rotation", rot));
    // Exact comparison is intended: the written digits must lead back to the same float.
    EXPECT_EQ(pos, p.position);
    EXPECT_EQ(rot, p.rotation);
}
