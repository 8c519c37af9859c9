/*
 * Steers the hero by overriding the "Move" action. A SteerTo call checks that there is a hero
 * body, then stores a mode and usually a target; from then on OnPreUpdate works out a fresh stick
 * value per frame until arrival or until the target is lost. ReportHero and ReportRegion keep no
 * state and read the hero and the map for the run report.
 */
#include "app/runner/Autopilot.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/entity/EntityManager.h"
#include "game/avatar/MovingSphere.h"
#include "game/avatar/Player.h"
#include "game/data/Enums.h"
#include "game/shell/GameEntry.h"
#include "game/world/EntityExtension.h"
#include "game/world/EntityHexItem.h"
#include "game/world/MapHexDataComponent.h"

namespace marova::app {

namespace {
// Sets `hero` even when the body is null, so OnPreUpdate can tell a missing hero from a missing
// body.
Marova::MovingSphere* HeroBody(Marova::Player*& hero) {
    hero = Marova::Player::Find();
    return hero ? hero->movingSphere.Get() : nullptr;
}
}  // namespace

bool Autopilot::SteerTo(const std::string& path, std::string& error) {
    Marova::Player* hero = nullptr;
    if (!HeroBody(hero)) {
        error = "there is no hero to steer yet";
        return false;
    }
    engine::GameObject* go = engine::GameObject::Find(path);
    if (!go) {
        error = "steer: no scene object " + path;
        return false;
    }
    // Mode and target change only after the checks have passed, so a refused call leaves an
    // earlier steer running.
    target_ = go->GetTransform();
    mode_ = Mode::Object;
    return true;
}

bool Autopilot::SteerToTile(const std::string& guid, std::string& error) {
    Marova::Player* hero = nullptr;
    if (!HeroBody(hero)) {
        error = "there is no hero to steer yet";
        return false;
    }
    for (framework::Entity* e : Marova::EntityExtension::GetEntities(static_cast<int>(Marova::EnumEntity::HexMapItem))) {
        auto* tile = dynamic_cast<Marova::EntityHexItem*>(e->Logic());
        if (!tile || tile->m_hexItemInfo.Guid != guid) continue;
        // The guid matched, so the search ends here with its own reason instead of reporting the
        // tile as not placed.
        if (!tile->IsValid()) {
            error = "steer: the entry of tile " + guid + " is hidden until its prerequisite tiles are open";
            return false;
        }
        target_ = tile->unlockEntry;
        mode_ = Mode::Tile;
        return true;
    }
    error = "steer: no locked tile " + guid + " is placed";
    return false;
}

bool Autopilot::SteerToArrow(std::string& error) {
    Marova::Player* hero = nullptr;
    if (!HeroBody(hero)) {
        error = "there is no hero to steer yet";
        return false;
    }
    if (!hero->m_candidate) {
        error = "steer-arrow: the guidance arrow points nowhere";
        return false;
    }
    // Arrow mode stores no target: OnPreUpdate reads m_candidate anew each frame and so follows
    // the arrow when it moves on to something else.
    target_.Reset();
    mode_ = Mode::Arrow;
    return true;
}

// Leaves the "Move" override as it is, which suits a caller about to set its own value; Release
// also zeroes it.
void Autopilot::Stop() {
    mode_ = Mode::Off;
    target_.Reset();
}

void Autopilot::Release() {
    Stop();
    if (auto* input = engine::InputSystem::Current())
        input->SetActionOverride("Move", {0, 0}, world_ ? world_->GetTime().frameCount : 0);
}

engine::Vector2 Autopilot::StickTowards(engine::Vector3 position, engine::Vector3 target, engine::Vector3 rightAxis,
                                        engine::Vector3 forwardAxis) {
    // A zero vector has no direction, and normalizing it would give NaN.
    if (glm::length(position) == 0) return {0, 0};
    const engine::Vector3 n = glm::normalize(position);
    const engine::Vector3 d = target - position;
    // Takes the part of the way that points along the surface, with up running from the world
    // origin through the body. For position (0, 10, 0) and target (6, 18, 0), d is (6, 8, 0) and t
    // is (6, 0, 0).
    const engine::Vector3 t = d - n * glm::dot(d, n);
    if (glm::length(t) <= kArriveDistance) return {0, 0};
    // Solve t = x * right + y * forward on the tangent plane (the axes need not be orthogonal).
    const float rr = glm::dot(rightAxis, rightAxis), ff = glm::dot(forwardAxis, forwardAxis);
    const float rf = glm::dot(rightAxis, forwardAxis);
    const float det = rr * ff - rf * rf;
    // Axes that are zero or nearly parallel do not span the plane, so there is no solution to
    // divide out.
    if (std::abs(det) < 1e-6f) return {0, 0};
    const float tr = glm::dot(t, rightAxis), tf = glm::dot(t, forwardAxis);
    // Cramer's rule: with right (1, 0, 0), forward (1, 0, 1) and t (0, 0, 4), det is 1 and the
    // stick is (-4, 4), which is about (-0.71, 0.71) at unit length.
    engine::Vector2 stick((tr * ff - tf * rf) / det, (tf * rr - tr * rf) / det);
    const float len = glm::length(stick);
    return len > 0 ? stick / len : stick;
}

void Autopilot::OnPreUpdate() {
    if (mode_ == Mode::Off) return;
    Marova::Player* hero = nullptr;
    Marova::MovingSphere* body = HeroBody(hero);
    // Without a hero, arrow mode falls back to target_, which SteerToArrow has reset, and the
    // check below then releases the stick.
    engine::Transform* target = mode_ == Mode::Arrow && hero ? hero->m_candidate.Get() : target_.Get();
    // An opened tile's entity goes back to the pool, and may come out again for another tile.
    if (!body || !target || (mode_ == Mode::Tile && !target->GetGameObject()->ActiveInHierarchy())) {
        Release();
        return;
    }
    const engine::Vector2 stick =
        StickTowards(body->GetTransform()->Position(), target->Position(), body->rightAxis, body->forwardAxis);
    // StickTowards gives exact zeros on arrival and when it finds no direction; both end the
    // steer.
    if (stick == engine::Vector2(0, 0)) {
        Release();
        return;
    }
    if (auto* input = engine::InputSystem::Current()) input->SetActionOverride("Move", stick, world_->GetTime().frameCount);
}

std::optional<HeroReport> ReportHero() {
    Marova::Player* hero = Marova::Player::Find();
    if (!hero) return std::nullopt;
    HeroReport r;
    engine::GameObject* body = hero->puppetObject.Get();
    // The puppet object's position is preferred; the player object stands in while there is none.
    const engine::Vector3 p = body ? body->GetTransform()->Position() : hero->GetTransform()->Position();
    r.position[0] = p.x;
    r.position[1] = p.y;
    r.position[2] = p.z;
    r.status = std::string(Marova::EnumName(hero->playerStatus));
    r.state = hero->StateName();
    return r;
}

std::optional<std::string> ReportRegion() {
    if (!Marova::Player::Find() || !Marova::GameEntry::MapHexData) return std::nullopt;
    return std::string(Marova::EnumName(Marova::GameEntry::MapHexData->GetCurrentCity()));
}

}  // namespace marova::app
