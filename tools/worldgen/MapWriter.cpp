// The map description files in the layout the map store reads: members in the record's order,
// vectors and rotations as {"x","y","z"(,"w")} numbers.
#include <filesystem>
#include <fstream>

#include "framework/json/JsonWriter.h"
#include "tools/worldgen/Writers.h"

namespace worldgen {
namespace {

engine::Vector3 F(DVec3 v) { return engine::Vector3(float(v.x), float(v.y), float(v.z)); }
engine::Quaternion F(DQuat q) { return engine::Quaternion(float(q.w), float(q.x), float(q.y), float(q.z)); }

}  // namespace

// Writes one region's covers as an object keyed by cover guid, in the order of reg.covers, which
// holds indices into world.covers. MapId is the region's city id.
std::string WriteHexMapJson(const WorldModel& world, int region) {
    framework::json::JsonWriter w;
    w.StartObject();
    const RegionModel& reg = world.regions[size_t(region)];
    for (int ci : reg.covers) {
        const CoverTile& c = world.covers[size_t(ci)];
        w.Key(c.guid).StartObject();
        w.Member("Guid", c.guid);
        w.Member("MapId", reg.cityId);
        w.Vector3("Position", F(c.pose.position));
        w.Quaternion("Rotation", F(c.pose.rotation));
        w.Vector3("Scale", F(c.scale));
        w.Key("conditions").StartArray();
        for (auto& k : c.conditions) w.StartObject().Member("matId", k.matId).Member("unlockNumber", k.unlockNumber).EndObject();
        w.EndArray();
        w.Key("preunlockHexIds").StartArray();
        for (auto& g : c.preunlockHexIds) w.String(g);
        w.EndArray();
        // The key is written even without a relation, as null rather than an empty string.
        w.Key("RelateGuid");
        if (c.relateGuid.empty()) w.Null();
        else w.String(c.relateGuid);
        w.Key("ExtraRelateGuids").StartArray();
        for (auto& g : c.extraRelateGuids) w.String(g);
        w.EndArray();
        w.EndObject();
    }
    w.EndObject();
    return w.GetString();
}

// Collects the MonsterGen objects of all parts. The counter runs over the whole world and skips
// other objects, so the guids are Born0, Born1 and so on, and putting a monster earlier renumbers
// those after it.
std::string WriteMonsterMapJson(const WorldModel& world) {
    framework::json::JsonWriter w;
    w.StartObject();
    int n = 0;
    for (const PartModel& p : world.parts)
        for (const GenObject& o : p.objects) {
            if (o.gen != "MonsterGen") continue;
            std::string guid = "Born" + std::to_string(n++);
            // The object's pose is local to its part: turn the offset by the part's rotation, then
            // add the part's position. With an unturned part at (0, 50, 0), a local (2, 0, 1)
            // lands at (2, 50, 1).
            DVec3 pos = p.pose.position + p.pose.rotation * o.local.position;
            DQuat rot = p.pose.rotation * o.local.rotation;
            w.Key(guid).StartObject();
            w.Member("Guid", guid);
            w.Member("CityId", p.cityId);
            w.Vector3("Position", F(pos));
            w.Quaternion("Rotation", F(rot));
            w.Vector3("Scale", engine::Vector3(1));
            w.Member("preunlockHexId", p.revealedBy);
            w.EndObject();
        }
    w.EndObject();
    return w.GetString();
}

// Stops at the first file that fails, with its path in error; files written before it stay on
// disk.
bool WriteWorld(const WorldModel& world, const OutputOptions& options, std::string& error) {
    namespace fs = std::filesystem;
    auto write = [&](const fs::path& path, const std::string& text) {
        std::error_code ec;
        // The result is not checked here because a missing folder makes the stream below fail,
        // which is reported.
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so the test after it also catches errors that surface late,
        // such as a full disk.
        out.close();
        if (!out) {
            error = path.string() + ": cannot write";
            return false;
        }
        return true;
    };
    const fs::path root(options.assetRoot);
    for (size_t r = 0; r < world.regions.size(); ++r)
        if (!write(root / "Packaged" / ("HexMap" + world.regions[r].name + ".json"), WriteHexMapJson(world, int(r))))
            return false;
    if (!write(root / "Packaged" / "MonsterMap.json", WriteMonsterMapJson(world))) return false;
    if (options.writeScene && !write(root / "Assets" / "Main" / "Scenes" / "Main.json", WriteSceneJson(world)))
        return false;
    return true;
}

}  // namespace worldgen
