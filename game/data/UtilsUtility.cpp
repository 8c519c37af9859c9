/*
 * Gathers stateless helpers for formatting, colours, vectors and layers with others that act on
 * the running game through GameEntry's managers. Two pieces of static state are shared: the sprite
 * pool, which loadSprite reads first and fills when a texture arrives, and particleShower, which
 * has to be set before showParticle can show anything. Both fillMaterialList overloads run the
 * same matching routine and differ only in how they take an item from their container. Absent
 * managers and failed lookups end in a plain return value or a log entry.
 */
#include "game/data/UtilsUtility.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/resource/ResourceManager.h"
#include "game/actions/UIItem.h"
#include "game/data/WorldRows.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace Marova {

std::int64_t UtilsUtility::getUnixTime() {
    return engine::Clock::UnixNow();
}

// Hours are not wrapped into days: 3725 gives "01:02:05" and 360000 gives "100:00:00".
std::string UtilsUtility::getShowTime(std::int64_t limit) {
    if (limit < 0) limit = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(limit / 3600),
                  static_cast<long long>(limit % 3600 / 60), static_cast<long long>(limit % 60));
    return buf;
}

std::string UtilsUtility::formatNumber(std::int64_t number) {
    if (number < 0) return "";
    if (number < 1000) return std::to_string(number);
    char buf[48];
    // Thousands are the largest unit, so 1234567 becomes "1234.6k", and rounding turns 999999 into
    // "1000.0k".
    std::snprintf(buf, sizeof buf, "%.1fk", static_cast<double>(number) / 1000.0);
    return buf;
}

const std::array<engine::Color, 3>& UtilsUtility::enoughColors() {
    static const std::array<engine::Color, 3> colors = {engine::Color{1, 1, 1, 1}, engine::Color{1, 0, 0, 1},
                                                        engine::Color{0, 1, 0, 1}};
    return colors;
}

// Red is the answer whenever there is not enough, whatever the index. Otherwise 0 picks white, 1
// red and 2 green, and an index outside the array falls back to white.
engine::Color UtilsUtility::enoughColor(bool enough, int enoughIdx) {
    if (!enough) return {1, 0, 0, 1};
    const auto& c = enoughColors();
    return enoughIdx >= 0 && enoughIdx < static_cast<int>(c.size()) ? c[static_cast<size_t>(enoughIdx)] : c[0];
}

// Removes the part of v that lies along n, which must have unit length for the result to be
// tangent. With v = (1,2,0) and n = (0,1,0) the dot product is 2 and the result is (1,0,0).
engine::Vector3 UtilsUtility::ProjectTagnentVec(engine::Vector3 v, engine::Vector3 n) {
    return v - n * glm::dot(v, n);
}

std::vector<engine::Vector3> UtilsUtility::BezierPath(engine::Vector3 start, engine::Vector3 end, float centerCtl,
                                                      int segmentNum) {
    std::vector<engine::Vector3> out;
    if (segmentNum < 1) return out;
    // A factor of 0.5 puts the control point midway, which gives a straight line; larger factors
    // push it away from the origin. From (2,0,0) to (0,2,0) with factor 1 the control is (2,2,0),
    // and the curve passes through (1.5,1.5,0) at t = 0.5.
    engine::Vector3 control = (start + end) * centerCtl;
    out.reserve(static_cast<size_t>(segmentNum));
    // Counting from 1 leaves out the start point and makes the last point the end: four segments
    // sample t at 0.25, 0.5, 0.75 and 1.
    for (int i = 1; i <= segmentNum; ++i)
        out.push_back(GetBezierPoint(static_cast<float>(i) / static_cast<float>(segmentNum), start, control, end));
    return out;
}

engine::Vector3 UtilsUtility::GetBezierPoint(float t, engine::Vector3 start, engine::Vector3 center,
                                             engine::Vector3 end) {
    float u = 1 - t;
    return u * u * start + 2 * t * u * center + t * t * end;
}

std::string UtilsUtility::GetLayerName(const engine::GameObject* ob) {
    return ob ? ob->LayerName() : std::string();
}

bool UtilsUtility::IsInLayerMask(int layer, std::uint32_t layerMask) {
    // The range test must come before the shift, because shifting a 32-bit value by a negative
    // amount or by 32 or more is undefined. Mask 5 holds layers 0 and 2.
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

std::optional<std::string> UtilsUtility::ReadFileAsJsonStr(const std::string& path) {
    engine::Log::Info("read file " + path);
    std::string text;
    if (!engine::Platform::ReadPackagedFile(path, text)) return std::nullopt;
    return text;
}

// ---- sprites ----

std::unordered_map<std::string, std::shared_ptr<const engine::Sprite>>& UtilsUtility::SpritePool() {
    static std::unordered_map<std::string, std::shared_ptr<const engine::Sprite>> pool;
    return pool;
}

namespace {
void PutSprite(engine::Image* image, std::shared_ptr<const engine::Sprite> sprite) {
    // The sprite goes in first because the native size is taken from it.
    image->SetSprite(std::move(sprite));
    image->SetNativeSize();
}
}  // namespace

void UtilsUtility::loadSprite(const std::string& assetPath, engine::Image* image) {
    if (!image) return;
    auto& pool = SpritePool();
    if (auto it = pool.find(assetPath); it != pool.end()) {
        PutSprite(image, it->second);
        return;
    }
    if (!GameEntry::Resource) {
        engine::Log::Error("loadSprite '" + assetPath + "': no resource loader");
        return;
    }
    // The load can finish after the image is gone, so the callback holds a Ref and asks it again
    // instead of keeping the raw pointer.
    engine::Ref<engine::Image> target(image);
    framework::LoadAssetCallbacks cb;
    cb.success = [target](const std::string& path, const framework::Asset& asset, float, framework::UserData*) {
        if (!asset.texture) return;
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = path;
        sprite->texture = path;
        sprite->rect =
            engine::Rect{0, 0, static_cast<float>(asset.texture->width), static_cast<float>(asset.texture->height)};
        sprite->pivot = {0, 0};
        // Two loads of one path may race: the first sprite made is the one the pool keeps.
        SpritePool().try_emplace(path, sprite);
        // The pool was filled above even if the image no longer exists, so a later request for
        // this path needs no load.
        if (engine::Image* img = target.Get()) PutSprite(img, std::move(sprite));
    };
    cb.failure = [](const std::string& path, const std::string& error, framework::UserData*) {
        engine::Log::Error("loadSprite '" + path + "' failed: " + error);
    };
    GameEntry::Resource->LoadAsset(assetPath, framework::AssetType::Texture, 0, std::move(cb));
}

// ---- item lists ----

namespace {

// Matches items to views by material id, then makes what is missing and destroys what no item
// claimed. With views A and B and items B and C, B is updated, C is made and A is destroyed. A
// null propIns still allows updates and removals but makes no new views.
template <class Items, class Each>
void FillList(engine::GameObject* propIns, engine::Transform* itemList, const Items& items, Each&& each) {
    if (!itemList) return;
    // Storage is reused between calls on the same thread, so code called from the loops below must
    // not re-enter this instantiation: it would clear the list in use.
    static thread_local std::vector<std::pair<UIItem*, bool>> views;  // view, used
    views.clear();
    for (engine::Transform* child : itemList->Children()) {
        engine::GameObject* go = child->GetGameObject();
        // The template may itself sit in the list and must be neither filled nor destroyed. A view
        // already due for destruction must not be reused, or its item would vanish with it.
        if (go == propIns || go->IsDestroyPending()) continue;
        if (auto* view = go->GetComponent<UIItem>()) views.emplace_back(view, false);
    }
    for (const auto& entry : items) {
        const MaterialItem& item = each(entry);
        const std::string pre = item.numberPre.value_or("");
        const std::string tip = item.tip.value_or("");
        bool found = false;
        for (auto& [view, used] : views)
            if (!used && view->materialId == item.id) {
                engine::Transform* t = view->GetTransform();
                engine::Vector3 s = t->LocalScale();
                t->SetLocalScale({1, 1, s.z});
                view->updateNumber(item.number, pre);
                view->setTip(tip);
                used = true;
                found = true;
                break;
            }
        if (found || !propIns) continue;
        engine::GameObject* made = propIns->GetWorld()->Instantiate(propIns, itemList, false);
        if (!made) continue;
        made->SetActive(true);
        made->GetTransform()->SetLocalScale({1, 1, 1});
        auto* view = made->GetComponent<UIItem>();
        if (!view) {
            engine::Log::Error("fillMaterialList: the item template '" + propIns->Name() + "' has no UIItem");
            continue;
        }
        view->loadData(item.id, item.number, pre);
        view->setTip(tip);
        // Entered as used, so a later duplicate cannot claim it and the cleanup below does not
        // destroy it.
        views.emplace_back(view, true);
    }
    for (auto& [view, used] : views)
        if (!used) view->GetGameObject()->GetWorld()->Destroy(view->GetGameObject());
    views.clear();
}

}  // namespace

void UtilsUtility::fillMaterialList(engine::GameObject* propIns, engine::Transform* itemList,
                                    const std::map<EnumMaterial, MaterialItem>& allItems) {
    FillList(propIns, itemList, allItems, [](const auto& kv) -> const MaterialItem& { return kv.second; });
}

void UtilsUtility::fillMaterialList(engine::GameObject* propIns, engine::Transform* itemList,
                                    const std::vector<MaterialItem>& allItems) {
    FillList(propIns, itemList, allItems, [](const MaterialItem& m) -> const MaterialItem& { return m; });
}

// ---- particles and entities ----

UtilsUtility::ParticleShower UtilsUtility::particleShower;

int UtilsUtility::showParticle(engine::Transform* t, int type, int ptype, int entityType) {
    if (!GameEntry::DataTable) return 0;
    auto* table = GameEntry::DataTable->GetDataTable<DREntityParticle>();
    if (!table) return 0;
    const DREntityParticle* row = table->GetDataRow([&](const DREntityParticle& r) {
        return r.EntityId() == type && r.ParticleType() == ptype && r.EntityIDType() == entityType;
    });
    if (!row) return 0;
    // Tested after the row lookup, so a combination without a row returns 0 silently, while a
    // found row that cannot be shown is logged.
    if (!particleShower) {
        engine::Log::Error("showParticle " + std::to_string(row->ParticleId()) + ": no particle shower is set");
        return 0;
    }
    return particleShower(t, row->ParticleId());
}

bool UtilsUtility::ShowEntityWithAsset(int entityId, framework::LogicFactory logic, framework::UserData* data,
                                       const std::string& assetpath) {
    framework::EntityManager* entities = GameEntry::Entity;
    if (!entities) return false;
    const std::string group(Constant::EntityGroup::Particle);
    // The group has to exist before ShowEntity refers to it; later calls find it and skip this.
    if (!entities->HasEntityGroup(group)) entities->AddEntityGroup(group, 0, 0, 0, 0);
    return entities->ShowEntity(entityId, logic, assetpath, group, Constant::AssetPriority::EntityAsset, data);
}

engine::Vector3 UtilsUtility::ProjectToSphere(engine::Vector3 position) {
    engine::RaycastHit hit;
    // The direction -position aims at the origin: from (0,10,0) the ray heads along (0,-10,0).
    if (engine::Physics::Raycast(position, -position, hit)) return hit.point;
    return position;
}

}  // namespace Marova
