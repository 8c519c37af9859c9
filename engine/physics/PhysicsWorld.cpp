/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies and reports contacts
 * back to components. Components only queue changes; Sync turns the queues into Bullet objects,
 * and both the fixed step and the queries call it first. A fixed step then applies requested
 * moves, simulates, writes poses back to the transforms, collects contacts and delivers them. The
 * stored transform versions tell a move made by the game from one written by physics. Bullet holds
 * raw pointers to shapes and objects, so these leave its world before they are freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

// Sections: Bullet setup | registration | sync (rebuilds, moves) | step | contacts and reports | queries

namespace engine {
using namespace physics_detail;

namespace {

// Every object sits in one group and accepts every group, so rays (their own bit) always pass the
// broadphase; the layer matrix and trigger rules are applied by the pair filter and the query callbacks.
constexpr int kBodyGroup = 1;
// The group of rays and of the overlap probe, which are never members of the world themselves.
constexpr int kRayGroup = 2;
// All bits set, so the mask accepts any group.
constexpr int kAllGroups = -1;
// Longer rays are cut to this, since the default reach of 1e30 would leave no float precision for
// the end point and hit fractions. Nothing beyond 100000 units is found.
constexpr float kMaxRay = 1e5f;

// Objects added to the world here carry a tag. The overlap probe has none, and OverlapSphere tells
// it apart by that.
const ObjectTag* TagOf(const btCollisionObject* o) {
    return o ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}

btTransform Pose(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q), ToBt(p));
}

}  // namespace

namespace physics_detail {

// Pairs exist only where at least one side moves with a body, never inside one body, and only
// between layers the matrix lets touch.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsWorld* owner = nullptr;
    // Once installed, this replaces Bullet's own group and mask test for forming pairs.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectTag* t0 = TagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const ObjectTag* t1 = TagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!t0 || !t1) return true;
        if (!t0->rb && !t1->rb) return false;
        // One side has a body at this point, so equal means the same body: its compound and its
        // followers never meet each other.
        if (t0->rb == t1->rb) return false;
        return owner->LayersCollide(t0->layer, t1->layer);
    }
};

// The order matters: world is built from the four members before it and is destroyed ahead of
// them.
struct BulletState {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    // One sphere and one object reused by each OverlapSphere call, so a query allocates neither.
    btSphereShape probeShape{1};
    btCollisionObject probe;
};

}  // namespace physics_detail

// ---------------------------------------------------------------- Bullet setup

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<BulletState>()) {
    // All bits set: every layer touches every other until told not to.
    layerMatrix_.fill(0xffffffffu);
    bt_->filter.owner = this;
    bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
    // Sleeping statics keep their bounds; the sync below refreshes exactly the ones that change.
    bt_->world.setForceUpdateAllAabbs(false);
    bt_->world.setGravity(ToBt(gravity_));
    bt_->probe.setCollisionShape(&bt_->probeShape);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave first; detach any that are still here.
    for (auto* c : colliders_) {
        // Bullet's list holds raw pointers, so the object leaves the world before it is freed.
        if (c->body_->object && c->body_->inWorld) bt_->world.removeCollisionObject(c->body_->object.get());
        c->body_->object.reset();
        c->body_->inWorld = false;
        c->body_->mode = ColliderMode::None;
        // With world_ null, the component's later disable or destruction no longer calls into this
        // system.
        c->world_ = nullptr;
    }
    for (auto* rb : bodies_) {
        if (rb->body_->inWorld) bt_->world.removeRigidBody(rb->body_->body.get());
        rb->body_->inWorld = false;
        rb->body_->body.reset();
        rb->world_ = nullptr;
    }
}

void PhysicsWorld::OnAttach(World& world) {
    world_ = &world;
}

btDiscreteDynamicsWorld* PhysicsWorld::Bullet() const {
    return &bt_->world;
}
int PhysicsWorld::ObjectCount() const {
    return bt_->world.getNumCollisionObjects();
}

void PhysicsWorld::SetGravity(Vector3 g) {
    gravity_ = g;
    bt_->world.setGravity(ToBt(g));
    // Bullet only updates awake bodies; sleeping ones must get it too.
    for (auto* rb : bodies_) ApplySettings(rb);
}

// The matrix is kept symmetric: ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("Physics.IgnoreLayerCollision: layers must be 0..31 (got " + std::to_string(a) + ", " +
                   std::to_string(b) + ")");
        return;
    }
    std::uint32_t before = layerMatrix_[a];
    if (ignore) {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    } else {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    }
    // Because of the symmetry, comparing row a is enough to see a change, and the costly refilter
    // is skipped when there is none.
    if (before != layerMatrix_[a]) RefilterAll();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // Masking with 31 keeps a layer outside 0..31 from reading past the matrix or shifting too
    // far.
    return (layerMatrix_[static_cast<size_t>(a & 31)] >> (b & 31)) & 1u;
}

void PhysicsWorld::RefilterAll() {
    // Drop pairs the matrix now forbids, then re-add every moving object so newly allowed pairs form.
    struct Drop : btOverlapCallback {
        const btOverlapFilterCallback* filter;
        bool processOverlap(btBroadphasePair& p) override {
            // Returning true tells Bullet to remove the pair.
            return !filter->needBroadphaseCollision(p.m_pProxy0, p.m_pProxy1);
        }
    } drop;
    drop.filter = &bt_->filter;
    bt_->world.getPairCache()->processAllOverlappingPairs(&drop, &bt_->dispatcher);
    // A rebuilt follower and a re-added body enter the broadphase anew, which forms their pairs
    // again at the next sync. Statics can be left alone, since each pair needs a side with a body.
    for (auto* c : colliders_)
        if (c->body_->mode == ColliderMode::Follower) MarkDirty(c);
    for (auto* rb : bodies_)
        if (std::find(finishBodies_.begin(), finishBodies_.end(), rb) == finishBodies_.end())
            finishBodies_.push_back(rb);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::ColliderEnabled(Collider* c) {
    if (c->world_ == this) return;
    c->world_ = this;
    // The collider remembers its place in the list, so it can be removed later without a search.
    c->body_->index = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    MarkDirty(c);
}

void PhysicsWorld::ColliderDisabled(Collider* c) {
    if (c->world_ != this) return;
    ColliderBody& cb = *c->body_;
    if (cb.dirty) {
        // A stale queue entry would make the next sync rebuild a collider that may be gone by
        // then.
        dirtyColliders_.erase(std::remove(dirtyColliders_.begin(), dirtyColliders_.end(), c), dirtyColliders_.end());
        cb.dirty = false;
    }
    RemoveCollider(c, true);
    ForgetPairs(c);
    size_t i = static_cast<size_t>(cb.index);
    // The last entry fills the gap: removing A from [A, B, C] gives [C, B] with C at index 0. The
    // list order therefore has no meaning.
    colliders_[i] = colliders_.back();
    colliders_[i]->body_->index = static_cast<int>(i);
    colliders_.pop_back();
    // Must follow the swap, which writes the index of c itself when c was the last entry.
    cb.index = -1;
    c->world_ = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider* c) {
    if (c->world_ == this) MarkDirty(c);
}

void PhysicsWorld::MarkDirty(Collider* c) {
    // The flag keeps a collider in the queue at most once, however many setters run between two
    // syncs.
    if (c->body_->dirty || c->world_ != this) return;
    c->body_->dirty = true;
    dirtyColliders_.push_back(c);
}

void PhysicsWorld::BodyEnabled(Rigidbody* rb) {
    if (rb->world_ == this) return;
    rb->world_ = this;
    rb->body_->index = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
    BodyChanged(rb);
}

void PhysicsWorld::BodyChanged(Rigidbody* rb) {
    if (rb->world_ != this || rb->body_->dirty) return;
    rb->body_->dirty = true;
    dirtyBodies_.push_back(rb);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* rb) {
    // A body not built yet needs nothing here, because AddBodyToWorld applies the settings when it
    // enters the world.
    if (rb->world_ == this && rb->body_->body) ApplySettings(rb);
}

void PhysicsWorld::BodyDisabled(Rigidbody* rb) {
    if (rb->world_ != this) return;
    RigidbodyBody& b = *rb->body_;
    // Both queues hold raw pointers that the next sync would follow, so the body must leave them.
    dirtyBodies_.erase(std::remove(dirtyBodies_.begin(), dirtyBodies_.end(), rb), dirtyBodies_.end());
    finishBodies_.erase(std::remove(finishBodies_.begin(), finishBodies_.end(), rb), finishBodies_.end());
    b.dirty = false;
    // Its colliders become static (or attach to another body) at the next sync.
    scratchColliders_.clear();
    if (rb->GetGameObject()) rb->GetComponentsInChildren<Collider>(scratchColliders_, true);
    // Set before RemoveCollider runs: in Compound mode that would put this body back into
    // finishBodies_, from which it has just been taken.
    for (auto* c : b.colliders) c->body_->mode = ColliderMode::None;
    b.colliders.clear();
    for (auto* c : scratchColliders_)
        if (c->world_ == this && c->body_->rb == rb) {
            RemoveCollider(c, false);
            MarkDirty(c);
        }
    if (b.body) {
        // Saved in the component, from where RebuildBody takes them, so a body that is enabled
        // again goes on with its speed.
        rb->velocity_ = FromBt(b.body->getLinearVelocity());
        rb->angularVelocity_ = FromBt(b.body->getAngularVelocity());
        if (b.inWorld) {
            // Done while the body still has its shape and pose; bodies asleep on it would
            // otherwise stay in the air.
            WakeAround(b.body.get());
            bt_->world.removeRigidBody(b.body.get());
        }
    }
    b.inWorld = false;
    // The Bullet body points at the compound, so it goes first.
    b.body.reset();
    b.compound.reset();
    size_t i = static_cast<size_t>(b.index);
    bodies_[i] = bodies_.back();
    bodies_[i]->body_->index = static_cast<int>(i);
    bodies_.pop_back();
    b.index = -1;
    rb->world_ = nullptr;
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::Sync() {
    // A Sync reached from within a rebuild returns at once, so the queues are not walked twice at
    // the same time.
    if (syncing_) return;
    syncing_ = true;
    for (int pass = 0; pass < 2; ++pass) {
        // Bodies come first: a rebuilt body has an empty compound and queues the colliders below
        // it, which need it live. Finishing comes last because mass properties depend on the
        // complete set of parts.
        for (size_t i = 0; i < dirtyBodies_.size(); ++i) RebuildBody(dirtyBodies_[i]);
        dirtyBodies_.clear();
        for (size_t i = 0; i < dirtyColliders_.size(); ++i) RebuildCollider(dirtyColliders_[i]);
        dirtyColliders_.clear();
        for (size_t i = 0; i < finishBodies_.size(); ++i) FinishBody(finishBodies_[i]);
        finishBodies_.clear();
        // Moves find scale changes, which need one more rebuild.
        if (pass == 0) SyncMoves();
        if (dirtyBodies_.empty() && dirtyColliders_.empty()) break;
    }
    syncing_ = false;
}

void PhysicsWorld::ApplySettings(Rigidbody* rb) {
    btRigidBody* body = rb->body_->body.get();
    if (!body) return;
    // Per-step drag factor 1 / (1 + dt * drag), expressed as Bullet's damping over one fixed step.
    const float dt = world_ ? world_->GetTime().fixedDeltaTime : 0.02f;
    // Bullet multiplies speed by (1 - damping)^dt in a step, so this solves for the damping that
    // gives the wanted factor. Drag 1 at dt 0.02 wants 1 / 1.02 = 0.98 a step; raised to the power
    // 50 that is about 0.37, so the damping is about 0.63. Drag 0 gives 0.
    auto damping = [dt](float drag) { return 1.0f - std::pow(1.0f / (1.0f + dt * drag), 1.0f / dt); };
    body->setDamping(std::clamp(damping(rb->drag_), 0.0f, 1.0f), std::clamp(damping(rb->angularDrag_), 0.0f, 1.0f));
    int k = rb->constraints_;
    // A factor of 0 stops forces and impulses from changing the velocity along that axis; 1 leaves
    // it free.
    body->setLinearFactor(btVector3(k & RigidbodyConstraints::FreezePositionX ? 0 : 1,
                                    k & RigidbodyConstraints::FreezePositionY ? 0 : 1,
                                    k & RigidbodyConstraints::FreezePositionZ ? 0 : 1));
    body->setAngularFactor(btVector3(k & RigidbodyConstraints::FreezeRotationX ? 0 : 1,
                                     k & RigidbodyConstraints::FreezeRotationY ? 0 : 1,
                                     k & RigidbodyConstraints::FreezeRotationZ ? 0 : 1));
    // Bodies with their own gravity (spherical worlds) keep Bullet's off.
    int flags = body->getFlags();
    // Without this flag Bullet would give the body the world's gravity again whenever it is added
    // or the world gravity is set.
    body->setFlags(rb->useGravity_ ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(rb->useGravity_ && !rb->isKinematic_ ? ToBt(gravity_) : btVector3(0, 0, 0));
}

void PhysicsWorld::RebuildBody(Rigidbody* rb) {
    RigidbodyBody& b = *rb->body_;
    b.dirty = false;
    if (rb->world_ != this) return;
    // The component's values serve for the first build; a body that exists already knows its real
    // speed, which replaces them below.
    btVector3 lin = ToBt(rb->velocity_), ang = ToBt(rb->angularVelocity_);
    if (b.body) {
        lin = b.body->getLinearVelocity();
        ang = b.body->getAngularVelocity();
        if (b.inWorld) bt_->world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    for (auto* c : b.colliders) {
        // The old compound is about to go. With mode None, RemoveCollider will not look for these
        // parts in the new, empty one.
        c->body_->mode = ColliderMode::None;
        c->body_->root = nullptr;
        c->body_->shapes.Clear();
    }
    b.colliders.clear();
    b.body.reset();
    b.compound = std::make_unique<btCompoundShape>(true, 1);
    Transform* t = rb->GetTransform();
    // Bullet takes mass 0 as not movable by forces. There is no motion state; poses are copied by
    // hand in SyncMoves and WriteBack.
    btRigidBody::btRigidBodyConstructionInfo info(rb->isKinematic_ ? 0 : rb->mass_, nullptr, b.compound.get());
    info.m_startWorldTransform = Pose(t->Position(), t->Rotation());
    b.body = std::make_unique<btRigidBody>(info);
    // Marks this pose as known, so SyncMoves does not take it for a teleport.
    b.version = t->Version();
    b.tag = ObjectTag{nullptr, rb, rb->GetGameObject()->Layer(), false};
    b.body->setUserPointer(&b.tag);
    // Linear and angular speeds below which Bullet may put the body to sleep.
    b.body->setSleepingThresholds(0.1f, 0.1f);
    if (rb->isKinematic_) {
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body never falls asleep, so the moves given to it keep acting on the bodies
        // it touches.
        b.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->setLinearVelocity(lin);
        b.body->setAngularVelocity(ang);
    }
    // Every collider under it may now belong to it.
    scratchColliders_.clear();
    rb->GetComponentsInChildren<Collider>(scratchColliders_, false);
    for (auto* c : scratchColliders_) MarkDirty(c);
    // Queued here as well as by its parts, so that a body without any collider also enters the
    // world.
    finishBodies_.push_back(rb);
}

void PhysicsWorld::FinishBody(Rigidbody* rb) {
    RigidbodyBody& b = *rb->body_;
    if (rb->world_ != this || !b.body) return;
    // Taking the body out and adding it again makes the broadphase test its pairs afresh, which
    // RefilterAll relies on.
    if (b.inWorld) bt_->world.removeRigidBody(b.body.get());
    b.compound->recalculateLocalAabb();
    if (rb->isKinematic_) {
        b.body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // Bullet derives the inertia of a compound from its bounding box. Without parts it stays
        // zero, which Bullet treats as no response to torque.
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(rb->mass_, inertia);
        b.body->setMassProps(rb->mass_, inertia);
    }
    b.body->updateInertiaTensor();
    AddBodyToWorld(rb);
}

void PhysicsWorld::AddBodyToWorld(Rigidbody* rb) {
    RigidbodyBody& b = *rb->body_;
    bt_->world.addRigidBody(b.body.get(), kBodyGroup, kAllGroups);
    b.inWorld = true;
    // Must follow the add, because addRigidBody can overwrite the gravity of the body with the
    // world's.
    ApplySettings(rb);
    // Its shape or mass may have changed, so a sleeping body has to settle again.
    if (!rb->isKinematic_) b.body->activate(true);
}

void PhysicsWorld::RebuildCollider(Collider* c) {
    ColliderBody& cb = *c->body_;
    cb.dirty = false;
    if (c->world_ != this) return;
    // Starts from nothing: this frees the old shapes and wakes the bodies that rested on the old
    // object.
    RemoveCollider(c, true);
    // The nearest body above (or on) this object, if it is live here.
    Rigidbody* rb = c->GetComponentInParent<Rigidbody>();
    // A body that is disabled or belongs to another world counts as none, and the collider becomes
    // static.
    if (rb && rb->world_ != this) rb = nullptr;
    if (rb && !rb->body_->body) rb = nullptr;
    Transform* t = c->GetTransform();
    bool own = rb && rb->GetGameObject() == c->GetGameObject();
    // No body gives Static; a solid on the body's own object becomes part of it; a child collider
    // or a trigger follows it. A trigger needs its own Bullet object because the flag for no
    // response covers a whole object, not a single part.
    ColliderMode mode = !rb                     ? ColliderMode::Static
                        : own && !c->isTrigger_ ? ColliderMode::Compound
                                                : ColliderMode::Follower;
    // Stored before BuildShape, since a mesh collider asks through BuildingForDynamicBody whether
    // it must be convex.
    cb.mode = mode;
    cb.rb = rb;
    cb.scale = t->LossyScale();
    cb.version = t->Version();
    cb.root = c->BuildShape(cb.scale, cb.shapes);
    if (!cb.root) {
        // Mode None keeps the moves, the reports and the compound away from a collider without a
        // shape.
        cb.mode = ColliderMode::None;
        cb.rb = nullptr;
        return;
    }
    cb.tag = ObjectTag{c, rb, c->GetGameObject()->Layer(), c->isTrigger_};
    if (mode == ColliderMode::Compound) {
        RigidbodyBody& b = *rb->body_;
        // The pose of a body has no scale, so the offset carries it: centre (0, 1, 0) at scale (1,
        // 2, 1) sits at (0, 2, 0) in the body.
        Vector3 offset = c->UsesCenter() ? c->center_ * cb.scale : Vector3(0);
        btTransform local;
        local.setIdentity();
        local.setOrigin(ToBt(offset));
        b.compound->addChildShape(local, cb.root);
        b.colliders.push_back(c);
        // The new part changes the inertia, so the body must be finished again, once however many
        // parts are added.
        if (std::find(finishBodies_.begin(), finishBodies_.end(), rb) == finishBodies_.end())
            finishBodies_.push_back(rb);
        return;
    }
    cb.object = std::make_unique<btCollisionObject>();
    btCollisionObject* obj = cb.object.get();
    obj->setCollisionShape(cb.root);
    obj->setUserPointer(&cb.tag);
    int flags =
        mode == ColliderMode::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    // Overlaps are still detected, but nothing is pushed.
    if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    // TransformPoint applies scale, rotation and position, so the centre ends up in world space.
    Vector3 centre = c->UsesCenter() ? t->TransformPoint(c->center_) : t->Position();
    obj->setWorldTransform(Pose(centre, t->Rotation()));
    bt_->world.addCollisionObject(obj, kBodyGroup, kAllGroups);
    cb.inWorld = true;
    if (mode == ColliderMode::Static) {
        // A sleeping object is left out of the per-step bounds update, so its cost stays low until
        // SyncMoves refreshes it.
        obj->setActivationState(ISLAND_SLEEPING);
        WakeAround(obj);
    } else {
        // Bullet skips a pair when both sides sleep; an active follower is still tested against
        // sleeping bodies.
        obj->setActivationState(DISABLE_DEACTIVATION);
    }
}

void PhysicsWorld::RemoveCollider(Collider* c, bool wake) {
    ColliderBody& cb = *c->body_;
    if (cb.mode == ColliderMode::Compound && cb.rb && cb.rb->body_->compound) {
        RigidbodyBody& b = *cb.rb->body_;
        // The compound only points at the shape, so it has to let go before the shapes are cleared
        // below.
        if (cb.root) b.compound->removeChildShape(cb.root);
        b.colliders.erase(std::remove(b.colliders.begin(), b.colliders.end(), c), b.colliders.end());
        if (std::find(finishBodies_.begin(), finishBodies_.end(), cb.rb) == finishBodies_.end())
            finishBodies_.push_back(cb.rb);
    }
    if (cb.object && cb.inWorld) {
        // Needs the shape and pose of the object, hence before its removal. BodyDisabled passes
        // false and wakes the surroundings of the body itself.
        if (wake) WakeAround(cb.object.get());
        bt_->world.removeCollisionObject(cb.object.get());
    }
    cb.inWorld = false;
    cb.object.reset();
    cb.root = nullptr;
    cb.shapes.Clear();
    cb.mode = ColliderMode::None;
    cb.rb = nullptr;
}

void PhysicsWorld::WakeAround(btCollisionObject* obj) {
    // A body asleep next to a static that just appeared, moved or vanished would never notice:
    // wake the bodies whose bounds touch it.
    struct Wake : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* p) override {
            auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
            if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY && !o->isStaticOrKinematicObject() &&
                !o->isActive())
                o->activate(true);
            // True continues the scan, so all overlapping bodies are woken.
            return true;
        }
    } wake;
    btVector3 mn, mx;
    obj->getCollisionShape()->getAabb(obj->getWorldTransform(), mn, mx);
    // Resting bodies can sit slightly apart from what carries them, so the box is widened by 0.05
    // on every side.
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    bt_->broadphase.aabbTest(mn - pad, mx + pad, wake);
}

void PhysicsWorld::SyncMoves() {
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        ColliderBody& cb = *c->body_;
        // Parts of a compound have no object of their own and move with their body.
        if (!cb.inWorld) continue;
        Transform* t = c->GetTransform();
        if (t->Version() == cb.version) continue;
        cb.version = t->Version();
        // The scale is built into the shape, so a new one needs a rebuild and not just a new pose.
        // The tolerance keeps rounding in the computed scale from causing one.
        if (glm::any(glm::greaterThan(glm::abs(t->LossyScale() - cb.scale), Vector3(1e-5f)))) {
            MarkDirty(c);
            continue;
        }
        btCollisionObject* obj = cb.object.get();
        bool isStatic = cb.mode == ColliderMode::Static;
        // Woken at the old place and again at the new one: bodies that lose their support and
        // bodies that are hit must both react.
        if (isStatic) WakeAround(obj);
        Vector3 centre = c->UsesCenter() ? t->TransformPoint(c->center_) : t->Position();
        obj->setWorldTransform(Pose(centre, t->Rotation()));
        // Automatic bounds updates are off for sleeping objects, so without this the broadphase
        // would go on using the old place.
        bt_->world.updateSingleAabb(obj);
        if (isStatic) WakeAround(obj);
    }
    for (auto* rb : bodies_) {
        RigidbodyBody& b = *rb->body_;
        if (!b.inWorld) continue;
        Transform* t = rb->GetTransform();
        // WriteBack stores the version after its own writes, so a difference means something else
        // moved the transform.
        if (t->Version() == b.version) continue;
        // Placed by the game: teleport there.
        b.version = t->Version();
        btTransform pose = Pose(t->Position(), t->Rotation());
        b.body->setWorldTransform(pose);
        // A kinematic body keeps its old interpolation pose, from which Bullet works out its
        // velocity. For a dynamic body both poses jump together, so the teleport adds no motion.
        if (!rb->isKinematic_) {
            b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
        }
        bt_->world.updateSingleAabb(b.body.get());
    }
}

// ---------------------------------------------------------------- step

void PhysicsWorld::ApplyMoves() {
    for (auto* rb : bodies_) {
        RigidbodyBody& b = *rb->body_;
        if (!b.inWorld || (!b.hasMove && !b.hasTurn)) continue;
        // Starts from the current pose, so a request for position alone keeps the rotation, and
        // the reverse.
        btTransform pose = b.body->getWorldTransform();
        if (b.hasMove) pose.setOrigin(ToBt(b.movePosition));
        if (b.hasTurn) pose.setRotation(ToBt(b.moveRotation));
        b.body->setWorldTransform(pose);
        // A kinematic body gets its velocity from the move (so it pushes); others are placed.
        if (!rb->isKinematic_) {
            b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (auto* rb : bodies_) {
        RigidbodyBody& b = *rb->body_;
        if (!b.inWorld) continue;
        bool moved = b.hasMove || b.hasTurn;
        // Cleared after the step and not in ApplyMoves, because the next test needs to know
        // whether a move was made. A body outside the world keeps its request.
        b.hasMove = b.hasTurn = false;
        // A kinematic body takes its pose from the transform, so it is written back only after a
        // requested move. A sleeping body has not moved, and skipping it leaves its transform
        // version alone.
        if (rb->isKinematic_ ? !moved : !b.body->isActive()) continue;
        const btTransform& pose = b.body->getWorldTransform();
        Transform* t = rb->GetTransform();
        t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Without this the next sync would take physics' own result for a teleport and wake the
        // body every step.
        b.version = t->Version();
    }
}

void PhysicsWorld::OnFixedStep(float fixedDt) {
    Sync();
    ApplyMoves();
    // Zero substeps makes Bullet take exactly one step of the given length, with no time carried
    // over.
    bt_->world.stepSimulation(fixedDt, 0, fixedDt);
    WriteBack();
    // Contacts are copied out before any handler runs, because handlers may remove the objects
    // that Bullet's manifolds refer to.
    CollectContacts();
    Deliver();
}

// ---------------------------------------------------------------- contacts and reports

Collider* PhysicsWorld::Resolve(const btCollisionObject* obj, int childIndex) const {
    const ObjectTag* tag = TagOf(obj);
    if (!tag) return nullptr;
    // A standalone object stands for one collider, so the child index is not needed.
    if (tag->collider) return tag->collider;
    if (!tag->rb) return nullptr;
    const auto& cols = tag->rb->body_->colliders;
    if (cols.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(cols.size())) return cols[static_cast<size_t>(childIndex)];
    // An index of -1 or one out of range still names some collider of the body: the first.
    return cols[0];
}

void PhysicsWorld::CollectContacts() {
    touching_.clear();
    events_.clear();
    contacts_.clear();
    auto velocityOf = [](const btCollisionObject* o) {
        const btRigidBody* r = btRigidBody::upcast(o);
        // Only rigid bodies have a velocity here; statics and followers count as still.
        return r ? FromBt(r->getLinearVelocity()) : Vector3(0);
    };
    const int n = bt_->dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = bt_->dispatcher.getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        // Bullet keeps a manifold while the bounds overlap, even when the shapes do not touch.
        if (np == 0) continue;
        const ObjectTag* t0 = TagOf(m->getBody0());
        const ObjectTag* t1 = TagOf(m->getBody1());
        if (!t0 || !t1) continue;
        if (t0->trigger || t1->trigger) {
            // Inside only when the shapes really overlap, not merely within the contact margin.
            int hit = -1;
            for (int p = 0; p < np && hit < 0; ++p)
                if (m->getContactPoint(p).getDistance() <= 0) hit = p;
            if (hit < 0) continue;
            const btManifoldPoint& pt = m->getContactPoint(hit);
            Collider* a = Resolve(m->getBody0(), pt.m_index0);
            Collider* b = Resolve(m->getBody1(), pt.m_index1);
            if (!a || !b) continue;
            // Ordered by address, so the same two colliders give the same key whichever side
            // Bullet puts first; the comparison with the last step depends on it.
            if (b < a) std::swap(a, b);
            touching_.push_back({a, b});
            continue;
        }
        // Solid contacts count only when something really moves (kinematic against static is no collision).
        auto moving = [](const btCollisionObject* o) { return !o->isStaticOrKinematicObject(); };
        // Bodies resting on a kinematic platform are still reported, as one side moves.
        if (!moving(m->getBody0()) && !moving(m->getBody1())) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* a = Resolve(m->getBody0(), first.m_index0);
        Collider* b = Resolve(m->getBody1(), first.m_index1);
        if (!a || !b) continue;
        Event e{EventKind::Stay, a, b};
        // The event keeps a range in the shared list, not a pointer, since the list may move as it
        // grows: manifolds with 4 and 1 points get first 0 and first 4.
        e.first = static_cast<std::uint32_t>(contacts_.size());
        e.count = static_cast<std::uint32_t>(np);
        // Seen from a: the other's velocity minus its own. Deliver turns the sign for b.
        e.relativeVelocity = velocityOf(m->getBody1()) - velocityOf(m->getBody0());
        for (int p = 0; p < np; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Bullet's normal lies on B and points towards A: already "away from the other" for A.
            contacts_.push_back(
                ContactPoint{FromBt(pt.getPositionWorldOnB()), FromBt(pt.m_normalWorldOnB), pt.getDistance(), a, b});
        }
        events_.push_back(std::move(e));
    }
    std::sort(touching_.begin(), touching_.end());
    // The same two colliders can meet in several manifolds; they count as one touch, so one enter
    // is sent.
    touching_.erase(std::unique(touching_.begin(), touching_.end()), touching_.end());
    // Exits, then enters, go before the stays (insert at the front keeps it one buffer).
    size_t stays = events_.size();
    auto prev = touchingPrev_.begin(), cur = touching_.begin();
    // Both lists are sorted, so one walk finds the differences. With last step {P, Q} and now {Q,
    // R}, P gives an exit, R an enter, and Q nothing.
    while (prev != touchingPrev_.end() || cur != touching_.end()) {
        if (cur == touching_.end() || (prev != touchingPrev_.end() && *prev < *cur)) {
            events_.push_back(Event{EventKind::Exit, prev->a, prev->b});
            ++prev;
        } else if (prev == touchingPrev_.end() || *cur < *prev) {
            events_.push_back(Event{EventKind::Enter, cur->a, cur->b});
            ++cur;
        } else {
            ++prev;
            ++cur;
        }
    }
    // Moves the trigger events to the front: with two stays, [S1, S2, X, E] becomes [X, E, S1,
    // S2].
    std::rotate(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(stays), events_.end());
    // This step's list becomes the reference for the next one; the old one is cleared when
    // collecting starts again.
    std::swap(touching_, touchingPrev_);
}

// Removal keeps the order of the other pairs, which the walk in CollectContacts needs.
void PhysicsWorld::ForgetPairs(Collider* c) {
    // A disabled or destroyed collider leaves without exit reports; enabling it again reports enters.
    touchingPrev_.erase(std::remove_if(touchingPrev_.begin(), touchingPrev_.end(),
                                       [c](const PairKey& k) { return k.a == c || k.b == c; }),
                        touchingPrev_.end());
}

void PhysicsWorld::DeliverTo(GameObject* go, EventKind kind, Collider* other, const Collision* collision) {
    // Null is normal here: it means there is no separate body object to tell.
    if (!go || go->IsDestroyPending()) return;
    const auto& comps = go->Components();
    // By index and with the size read each time, because a handler may add components and move the
    // list.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        // Tested for each component in turn, since an earlier handler may just have destroyed this
        // one.
        if (!c->IsAwake() || c->IsDestroyPending()) continue;
        switch (kind) {
            case EventKind::Enter:
                c->OnTriggerEnter(other);
                break;
            case EventKind::Exit:
                c->OnTriggerExit(other);
                break;
            case EventKind::Stay:
                // Only stays bring a collision; enters and exits pass null.
                c->OnCollisionStay(*collision);
                break;
        }
    }
}

void PhysicsWorld::Deliver() {
    auto bodyObject = [](Collider* c) -> GameObject* {
        Rigidbody* rb = c->body_->rb;
        // Null when the body sits on the collider's own object, which has then been told already
        // and must not hear it twice.
        return rb && rb->GetGameObject() != c->GetGameObject() ? rb->GetGameObject() : nullptr;
    };
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event& e = events_[i];
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        // A handler of an earlier event may have destroyed either collider.
        if (!a || !b) continue;
        GameObject* aBody = bodyObject(a);
        GameObject* bBody = bodyObject(b);
        if (e.kind != EventKind::Stay) {
            DeliverTo(a->GetGameObject(), e.kind, b, nullptr);
            DeliverTo(aBody, e.kind, b, nullptr);
            DeliverTo(b->GetGameObject(), e.kind, a, nullptr);
            DeliverTo(bBody, e.kind, a, nullptr);
            continue;
        }
        // One collision object is refilled for every report, so a handler must copy what it wants
        // to keep.
        collision_.collider = b;
        collision_.relativeVelocity = e.relativeVelocity;
        collision_.contacts.assign(contacts_.begin() + e.first, contacts_.begin() + e.first + e.count);
        DeliverTo(a->GetGameObject(), e.kind, b, &collision_);
        DeliverTo(aBody, e.kind, b, &collision_);
        // The handlers of the first side may have destroyed a collider, so both are looked up
        // again before the second side is told.
        if (!events_[i].b.Get() || !events_[i].a.Get()) continue;
        collision_.collider = a;
        // If a stands still and b falls at -3, a is told -3 and b is told +3.
        collision_.relativeVelocity = -e.relativeVelocity;
        collision_.contacts.assign(contacts_.begin() + e.first, contacts_.begin() + e.first + e.count);
        for (auto& cp : collision_.contacts) {
            // Stored normals point towards a; for b they must point the other way.
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
        }
        DeliverTo(b->GetGameObject(), e.kind, a, &collision_);
        DeliverTo(bBody, e.kind, a, &collision_);
    }
}

// ---------------------------------------------------------------- queries

namespace {

bool Accepts(const ObjectTag* t, std::uint32_t mask, bool triggers) {
    // A mask of binary 100 accepts layer 2 alone. An object without a tag is refused.
    return t && ((mask >> (t->layer & 31)) & 1u) && (triggers || !t->trigger);
}

// Serves both kinds of ray: all decides whether every hit goes to out or only the nearest stays in
// best.
struct RayQuery : btCollisionWorld::RayResultCallback {
    const PhysicsWorld* owner;
    std::uint32_t mask;
    bool triggers;
    bool all;
    btVector3 from, to;
    float length;
    std::vector<RaycastHit>* out = nullptr;
    RaycastHit best;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound Bullet puts the child number into the triangle index; a plain shape has
        // no such info and gives -1.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = owner->Resolve(r.m_collisionObject, child);
        if (!c) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        hit.normal = math::Normalize(FromBt(normal));
        hit.distance = r.m_hitFraction * length;
        hit.collider = c;
        // hasHit looks at this field alone, so an override that left it unset would always report
        // a miss.
        m_collisionObject = r.m_collisionObject;
        if (all) {
            out->push_back(hit);
            // The unchanged fraction keeps the ray at full length, so farther hits are still
            // reported. A triangle mesh can add more than one.
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        best = hit;
        // The ray now ends here, so later results can only be nearer and the last one kept is the
        // nearest. At length 100, a fraction of 0.25 is a distance of 25.
        return r.m_hitFraction;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                           bool queryTriggers, RaycastHit* hit) {
    Vector3 d = math::Normalize(direction);
    // Written with a negation so that a NaN distance is refused too.
    if (d == Vector3(0) || !(maxDistance > 0)) return false;
    // Changes made since the last step count for this ray. It runs after the cheap tests, so a
    // useless ray does not pay for it.
    Sync();
    float len = std::min(maxDistance, kMaxRay);
    RayQuery q;
    q.owner = this;
    q.mask = layerMask;
    q.triggers = queryTriggers;
    q.all = false;
    q.from = ToBt(origin);
    q.to = ToBt(origin + d * len);
    q.length = len;
    q.m_collisionFilterGroup = kRayGroup;
    q.m_collisionFilterMask = kAllGroups;
    bt_->world.rayTest(q.from, q.to, q);
    if (!q.hasHit()) return false;
    if (hit) *hit = q.best;
    return true;
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                             bool queryTriggers, std::vector<RaycastHit>& out) {
    out.clear();
    Vector3 d = math::Normalize(direction);
    if (d == Vector3(0) || !(maxDistance > 0)) return 0;
    Sync();
    float len = std::min(maxDistance, kMaxRay);
    RayQuery q;
    q.owner = this;
    q.mask = layerMask;
    q.triggers = queryTriggers;
    q.all = true;
    q.out = &out;
    q.from = ToBt(origin);
    q.to = ToBt(origin + d * len);
    q.length = len;
    q.m_collisionFilterGroup = kRayGroup;
    q.m_collisionFilterMask = kAllGroups;
    bt_->world.rayTest(q.from, q.to, q);
    // Bullet reports hits in the order it visits the objects, not by distance.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask, bool queryTriggers,
                                std::vector<Collider*>& out) {
    out.clear();
    if (!(radius > 0)) return 0;
    Sync();
    struct Overlap : btCollisionWorld::ContactResultCallback {
        const PhysicsWorld* owner;
        std::uint32_t mask;
        bool triggers;
        std::vector<Collider*>* out;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return Accepts(TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            // The probe has no tag; the other side is the hit.
            bool probeIs0 = TagOf(w0->getCollisionObject()) == nullptr;
            const btCollisionObject* o = probeIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
            Collider* c = owner->Resolve(o, probeIs0 ? i1 : i0);
            // A collider can touch the probe at several points or with several parts but is listed
            // once.
            if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    } q;
    q.owner = this;
    q.mask = layerMask;
    q.triggers = queryTriggers;
    q.out = &out;
    q.m_collisionFilterGroup = kRayGroup;
    q.m_collisionFilterMask = kAllGroups;
    // The radius is set for each call because the shape is shared by all of them.
    bt_->probeShape.setUnscaledRadius(radius);
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(ToBt(center));
    bt_->probe.setWorldTransform(pose);
    // The probe is tested without being added to the world, so it makes no pairs and wakes
    // nothing.
    bt_->world.contactTest(&bt_->probe, q);
    return static_cast<int>(out.size());
}

}  // namespace engine
