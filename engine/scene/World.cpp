/*
 * Keeps the objects of a running world, builds them from JSON nodes and drives their component
 * hooks frame by frame. Building goes through BuildNode, which only links and reads; hooks wait
 * until the caller has run the deferred callbacks and switched the root on. Each frame runs fixed
 * steps, update, late update and end of frame in that order, and queued destroys are carried out
 * in the last of these. During a frame a removed component only leaves a null slot in live_ and
 * hookLists_, so the running loops can keep their indexes, and EndFrame closes the holes. Hooks
 * find the world through g_current, which the constructor, BeginFrame and the destructor point at
 * it.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

// The world current until now is remembered before being replaced, so that the destructor can hand
// the role back to it.
World::World() : previous_(g_current) {
    g_current = this;
    registry_.Register<Transform>();
    AddSystem(std::make_unique<RoutineScheduler>());
}

World::~World() {
    // Tear down every object (their OnDestroy hooks may still look at the world).
    World* prev = g_current;
    g_current = this;
    // Walks a copy, because destroying objects may change roots_. Systems are cleared after the
    // objects, so OnDestroy hooks can still reach them.
    auto roots = roots_;
    for (auto* r : roots) DestroyNow(r);
    objects_.clear();
    systems_.clear();
    // If this world was current, its predecessor takes over; if another world was, that one stays
    // current.
    g_current = prev == this ? previous_ : prev;
}

World* World::Current() { return g_current; }
void World::MakeCurrent() { g_current = this; }

void World::AddSystemImpl(std::unique_ptr<System> s) {
    System* raw = s.get();
    systems_.push_back(std::move(s));
    // The stable sort keeps systems of equal Order in the sequence they were added. OnAttach runs
    // only once the system is in its final place.
    std::stable_sort(systems_.begin(), systems_.end(), [](auto& a, auto& b) { return a->Order() < b->Order(); });
    raw->OnAttach(*this);
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = go.get();
    raw->name_ = std::move(name);
    raw->world_ = this;
    // The slot this object is about to take in objects_. DestroyNow relies on it to remove the
    // object without a search, so it must follow every move inside that vector.
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    auto tr = std::make_unique<Transform>();
    raw->transform_ = tr.get();
    tr->gameObject_ = raw;
    // The transform is set up by hand and skips RegisterComponent, so it enters neither live_ nor
    // the hook lists and gets no update calls from them.
    tr->awake_ = true;
    raw->components_.push_back(std::move(tr));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        raw->transform_->MarkDirty();
        // A child starts on its parent's layer; BuildNode overrides this when the node has a
        // usable "layer" of its own.
        raw->layer_ = parent->GetGameObject()->layer_;
    } else {
        roots_.push_back(raw);
    }
    return raw;
}

void World::RootAdded(GameObject* go) { roots_.push_back(go); }
void World::RootRemoved(GameObject* go) { roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end()); }

void World::RegisterComponent(Component* c) {
    c->liveIndex_ = live_.size();
    live_.push_back(c);
    // typeid on the dereferenced pointer gives the most derived type, so the component must be
    // fully constructed here. A type already known to have only the base hook k is left out of
    // that list from the start.
    const std::type_index type(typeid(*c));
    for (int k = 0; k < 3; ++k) {
        if (HasBaseHook(k, type)) continue;
        c->hookIndex_[k] = hookLists_[k].size();
        hookLists_[k].push_back(c);
    }
}

bool World::HasBaseHook(int k, const std::type_index& t) const {
    const auto& types = baseHookTypes_[k];
    return std::find(types.begin(), types.end(), t) != types.end();
}

// The lists keep their order; a removed component leaves a hole that the end of the frame closes.
void World::UnlistComponent(Component* c) {
    // The slot is cleared only if it still holds this component. An index of -1, the largest
    // size_t, fails the range test, so a component that was not listed, or is unlisted twice, does
    // no harm to others.
    if (c->liveIndex_ < live_.size() && live_[c->liveIndex_] == c) live_[c->liveIndex_] = nullptr;
    c->liveIndex_ = static_cast<size_t>(-1);
    for (int k = 0; k < 3; ++k) {
        auto& list = hookLists_[k];
        if (c->hookIndex_[k] < list.size() && list[c->hookIndex_[k]] == c) list[c->hookIndex_[k]] = nullptr;
        c->hookIndex_[k] = static_cast<size_t>(-1);
    }
    liveDirty_ = true;
    hookListsDirty_ = true;
}

// Must not run while a hook loop is walking the lists, since it shifts entries; EndFrame calls it
// after all loops are done. Learning comes before dropping so that instances standing earlier in a
// list than the one that revealed the type go too.
void World::CompactHookLists() {
    const unsigned char kHookBit[3] = {Component::kBaseFixedUpdate, Component::kBaseUpdate, Component::kBaseLateUpdate};
    // First learn the types whose hook turned out to be the base one, then drop every instance of them.
    for (int k = 0; k < 3; ++k)
        for (Component* c : hookLists_[k])
            if (c && (c->baseHooks_ & kHookBit[k])) {
                const std::type_index type(typeid(*c));
                if (!HasBaseHook(k, type)) {
                    baseHookTypes_[k].push_back(type);
                    hookTypesLearned_ = true;
                }
            }
    for (int k = 0; k < 3; ++k) {
        auto& list = hookLists_[k];
        size_t out = 0;
        for (Component* c : list) {
            if (!c) continue;
            // The type lookup is made only if this pass learned something new, because types known
            // earlier were already filtered out on registration.
            if ((c->baseHooks_ & kHookBit[k]) || (hookTypesLearned_ && HasBaseHook(k, std::type_index(typeid(*c))))) {
                c->hookIndex_[k] = static_cast<size_t>(-1);
                continue;
            }
            // Survivors slide down over the holes in order: [A, null, B] becomes [A, B], with B's
            // index going from 2 to 1.
            c->hookIndex_[k] = out;
            list[out++] = c;
        }
        list.resize(out);
    }
    hookTypesLearned_ = false;
    hookListsDirty_ = false;
}

// Builds one node and then its children recursively, parents before children, without calling
// SetActive. Fields are written directly, and references that cannot resolve yet are left to the
// callbacks in ctx.deferred_, which the caller must run.
GameObject* World::BuildNode(const std::shared_ptr<const json::Document>& doc, const json::Value& node,
                             Transform* parent, LoadContext& ctx, const std::string& sceneName) {
    GameObject* go = CreateGameObject(json::GetString(node, "name", "GameObject"), parent);
    go->sourceDoc = doc;
    // A bare pointer into the document; the shared sourceDoc set above keeps it valid for as long
    // as the object holds it. Instantiate needs both to rebuild a copy.
    go->sourceNode = &node;
    go->sceneName_ = sceneName;
    go->activeSelf_ = json::GetBool(node, "active", true);
    if (auto* l = json::Member(node, "layer")) {
        if (l->IsInt()) {
            go->layer_ = l->GetInt();
        } else if (l->IsString()) {
            int n = layers_.NameToLayer(l->GetString());
            if (n < 0) Log::Error(ctx.SourceName() + ": object " + go->name_ + " names unknown layer " + l->GetString());
            // NameToLayer reports an unknown name as a negative number; the object then falls back
            // to layer 0 and loading goes on.
            go->layer_ = n < 0 ? 0 : n;
        }
    }
    go->tag_ = json::GetString(node, "tag", "Untagged");
    Transform* t = go->transform_;
    t->localPosition_ = json::GetVec3(node, "position", Vector3(0));
    if (json::Member(node, "euler"))
        t->localRotation_ = math::Euler(json::GetVec3(node, "euler", Vector3(0)));
    else
        t->localRotation_ = json::GetQuat(node, "rotation", math::Identity());
    t->localScale_ = json::GetVec3(node, "scale", Vector3(1));
    // The local values were assigned without their setters, so the cached matrix has to be
    // invalidated here, before children are attached.
    t->MarkDirty();
    // Only the first object built in this context becomes the root; the recursive calls find it
    // already set.
    if (!ctx.root_) ctx.root_ = go;
    if (auto* comps = json::Member(node, "components"); comps && comps->IsArray()) {
        for (auto& cv : comps->GetArray()) {
            std::string type = json::GetString(cv, "type");
            if (type.empty() || type == "Transform") continue;
            auto c = registry_.Create(type);
            Component* raw = c.get();
            raw->gameObject_ = go;
            raw->enabled_ = json::GetBool(cv, "enabled", true);
            go->components_.push_back(std::move(c));
            // Owner, enabled flag and registration are in place before Read, so Read can already
            // use the component's object and world.
            RegisterComponent(raw);
            raw->Read(cv, ctx);
        }
    }
    if (auto* ch = json::Member(node, "children"); ch && ch->IsArray())
        for (auto& cn : ch->GetArray()) BuildNode(doc, cn, t, ctx, sceneName);
    return go;
}

GameObject* World::InstantiateNode(const std::shared_ptr<const json::Document>& doc, const json::Value& node,
                                   Transform* parent, const std::string& sourceName, const std::string& sceneName) {
    // Build inactive under a holder-less parent first so no hook runs before references resolve.
    LoadContext ctx;
    ctx.source_ = sourceName;
    bool wanted = json::GetBool(node, "active", true);
    GameObject* root = BuildNode(doc, node, parent, ctx, sceneName);
    // Forced off even if the node says active, so that SetActive below is a real change from
    // inactive to active and comes after the deferred callbacks.
    root->activeSelf_ = false;
    for (size_t i = 0; i < ctx.deferred_.size(); ++i) ctx.deferred_[i](ctx);
    if (wanted) root->SetActive(true);
    return root;
}

GameObject* World::Instantiate(const Prefab& prefab, Transform* parent, const std::string& sceneName) {
    const auto& doc = prefab.SharedDoc();
    if (!doc) return nullptr;
    if (!prefab.IsScene()) return InstantiateNode(doc, *doc, parent, prefab.SourceName(), sceneName);
    // Layer names go in before any object is built, because BuildNode looks up string layers by
    // name. A key "5" names layer 5.
    if (auto* layers = json::Member(*doc, "layers"); layers && layers->IsObject())
        for (auto& m : layers->GetObject())
            if (m.value.IsString()) layers_.SetName(std::atoi(m.name.GetString()), m.value.GetString());
    std::string scene = sceneName.empty() ? json::GetString(*doc, "scene", prefab.SourceName()) : sceneName;
    // All roots share one context so references may cross between them.
    LoadContext ctx;
    ctx.source_ = prefab.SourceName();
    std::vector<std::pair<GameObject*, bool>> built;
    for (auto& node : json::Member(*doc, "objects")->GetArray()) {
        GameObject* g = BuildNode(doc, node, parent, ctx, scene);
        // The wanted state is saved and the root switched off, so no tree wakes while later roots
        // are still missing. Clearing ctx.root_ lets the next tree record its own root.
        built.emplace_back(g, g->activeSelf_);
        g->activeSelf_ = false;
        ctx.root_ = nullptr;
    }
    ctx.root_ = built.empty() ? nullptr : built.front().first;
    for (size_t i = 0; i < ctx.deferred_.size(); ++i) ctx.deferred_[i](ctx);
    for (auto& [g, active] : built)
        if (active) g->SetActive(true);
    return built.empty() ? nullptr : built.front().first;
}

GameObject* World::Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || !original->sourceNode) {
        Log::Error("Instantiate: object " + (original ? original->Name() : std::string("(null)")) +
                   " was not built from a template");
        return nullptr;
    }
    // The copy starts from the template node, so changes made to the original at run time are not
    // carried over, apart from the pose and name set below. It is activated inside this call, so
    // hooks that run then see the template's pose.
    GameObject* copy = InstantiateNode(original->sourceDoc, *original->sourceNode, parent, "instance of " + original->Name());
    Transform* ot = original->GetTransform();
    if (worldPositionStays) {
        // Only position and rotation are matched in world space; the scale stays as the template
        // has it.
        copy->transform_->SetPositionAndRotation(ot->Position(), ot->Rotation());
    } else {
        copy->transform_->SetLocalPositionAndRotation(ot->LocalPosition(), ot->LocalRotation());
        copy->transform_->SetLocalScale(ot->LocalScale());
    }
    copy->SetName(original->Name() + "(Clone)");
    return copy;
}

void World::Destroy(GameObject* go) {
    // The flag lets an object be queued only once, however often it is destroyed in a frame.
    if (!go || go->destroyPending_) return;
    go->destroyPending_ = true;
    pendingDestroy_.push_back(go);
}
void World::Destroy(Component* c) {
    // A transform cannot be destroyed alone, since its object depends on it.
    if (!c || c->destroyPending_ || dynamic_cast<Transform*>(c)) return;
    c->destroyPending_ = true;
    pendingDestroyComponents_.push_back(c);
}
void World::DestroyImmediate(GameObject* go) {
    if (go) DestroyNow(go);
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    if (c->enabledCalled_) {
        // Cleared before the callbacks, so a second pass cannot send OnDisable again. OnDestroy
        // goes only to components that were awake.
        c->enabledCalled_ = false;
        c->StopAllRoutines();
        c->OnDisable();
    }
    if (c->awake_) c->OnDestroy();
    c->MarkDead();
    UnlistComponent(c);
    auto& v = go->components_;
    for (auto i = v.begin(); i != v.end(); ++i)
        if (i->get() == c) {
            // This frees the component, so it has to be the last step that touches c. The erase
            // also invalidates i, hence the break.
            v.erase(i);
            break;
        }
}

void World::DestroyNow(GameObject* go) {
    if (!go->IsAlive()) return;
    go->destroyPending_ = true;
    // Deactivation comes first, while the whole tree is still linked and alive.
    if (go->ActiveInHierarchy()) go->ActivationChanged(false);
    // Children first, then this object's own components.
    auto children = go->transform_->children_;
    for (auto* ch : children) DestroyNow(ch->GetGameObject());
    for (auto& c : go->components_) {
        c->destroyPending_ = true;
        if (c->awake_) c->OnDestroy();
        c->MarkDead();
    }
    for (auto& c : go->components_) UnlistComponent(c.get());
    liveDirty_ = true;
    go->transform_->Detach();
    go->MarkDead();
    // Read only now: destroying a child may have moved this very object into the child's slot.
    size_t idx = go->worldIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
    // The last object fills the gap, which avoids shifting the rest: removing B from [A, B, C]
    // gives [A, C], and C's index becomes 1. The object itself lives in owned until the function
    // returns, when objects_ is consistent again.
    if (idx + 1 != objects_.size()) {
        objects_[idx] = std::move(objects_.back());
        objects_[idx]->worldIndex_ = idx;
    }
    objects_.pop_back();
}

void World::UnloadScene(const std::string& sceneName) {
    // Destroy only queues, so roots_ does not change under this loop.
    for (auto* r : roots_)
        if (r->sceneName_ == sceneName) Destroy(r);
}

GameObject* World::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        // Active objects only, depth first over the roots.
        std::vector<Transform*> stack;
        // Pushed in reverse so that the first root, and below it the first child, is popped first.
        // An inactive object hides its whole subtree from this search.
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
            if ((*it)->activeSelf_) stack.push_back((*it)->transform_);
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            if (t->GetGameObject()->Name() == nameOrPath) return t->GetGameObject();
            for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it)
                if ((*it)->GetGameObject()->activeSelf_) stack.push_back(*it);
        }
        return nullptr;
    }
    // "Main/role/puppet" splits into "Main" and "role/puppet". Unlike the plain-name search,
    // neither pass below tests activeSelf_ on the objects it starts from.
    std::string_view first = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
    for (auto* r : roots_)
        if (r->Name() == first)
            if (Transform* t = r->transform_->Find(rest)) return t->GetGameObject();
    // The first segment may also name an object below a root ("role/puppet" inside "Main").
    std::vector<Transform*> stack;
    for (auto* r : roots_) stack.push_back(r->transform_);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->GetGameObject()->Name() == first)
            if (Transform* f = t->Find(rest)) return f->GetGameObject();
        for (auto* c : t->children_) stack.push_back(c);
    }
    return nullptr;
}

void World::BeginFrame(float unscaledDt) {
    g_current = this;
    time_.unscaledDeltaTime = unscaledDt;
    // The cap applies before the scale: a 0.5 s frame with a maximum of 0.1 and a scale of 2 gives
    // 0.2. The unscaled clock still advances by the full 0.5.
    time_.deltaTime = std::min(unscaledDt, time_.maximumDeltaTime) * time_.timeScale;
    time_.unscaledTime += unscaledDt;
    time_.time += time_.deltaTime;
}

void World::RunStarts(std::vector<Ref<Component>>& pending, std::vector<Ref<Component>>& batch) {
    if (pending.empty()) return;
    batch.clear();
    // Swapping empties pending first, so components queued by a Start call wait for the next run
    // instead of growing the vector being walked. Both buffers keep their capacity.
    batch.swap(pending);
    for (auto& ref : batch) {
        Component* c = ref.Get();
        if (!c || c->IsStarted()) continue;
        if (!c->IsActiveAndEnabled()) continue;  // starts when it is enabled again
        c->started_ = true;
        c->Start();
    }
}

void World::RunFixedSteps() {
    RunStarts(pendingStart_, startBatch_);
    // Carries time over between frames: with a step of 0.02, a 0.05 frame runs two steps and
    // leaves 0.01. The small tolerance below keeps rounding from delaying a step that is due.
    fixedAccumulator_ += time_.deltaTime;
    const float step = time_.fixedDeltaTime;
    int guard = 0;
    while (fixedAccumulator_ + 1e-6f >= step && guard++ < 16) {
        fixedAccumulator_ -= step;
        time_.inFixedStep = true;
        auto& list = hookLists_[0];
        // The count is fixed before the loop, so components registered by a hook are not visited
        // in this pass. Access is by index because registration may reallocate the list.
        size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = list[i];
            if (c && c->started_ && c->enabledCalled_ && !c->destroyPending_) {
                c->FixedUpdate();
                if (c->baseHooks_ & Component::kBaseFixedUpdate) hookListsDirty_ = true;
            }
        }
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(step);
        time_.fixedTime += step;
        time_.inFixedStep = false;
    }
    if (guard >= 16) fixedAccumulator_ = 0;  // far behind: drop the debt instead of spiralling
}

void World::RunUpdate() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPreUpdate();
    // Starts again here, so components queued during the fixed steps or OnPreUpdate get Start
    // before their first Update.
    RunStarts(pendingStart_, startBatch_);
    auto& list = hookLists_[1];
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->started_ && c->enabledCalled_ && !c->destroyPending_) {
            c->Update();
            if (c->baseHooks_ & Component::kBaseUpdate) hookListsDirty_ = true;
        }
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnUpdate();
}

void World::RunLateUpdate() {
    auto& list = hookLists_[2];
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A component created during Update is listed already but not started, so this test holds
        // it back until a later frame.
        if (c && c->started_ && c->enabledCalled_ && !c->destroyPending_) {
            c->LateUpdate();
            if (c->baseHooks_ & Component::kBaseLateUpdate) hookListsDirty_ = true;
        }
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateUpdate();
}

void World::EndFrame() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndOfFrame();
    // OnDestroy hooks may queue more work, so rounds repeat until both queues are empty. Within a
    // round components go before objects.
    while (!pendingDestroyComponents_.empty() || !pendingDestroy_.empty()) {
        destroyComponentBatch_.clear();
        destroyComponentBatch_.swap(pendingDestroyComponents_);
        for (auto& ref : destroyComponentBatch_)
            if (Component* c = ref.Get(); c && c->gameObject_->IsAlive()) DestroyComponentNow(c);
        destroyBatch_.clear();
        destroyBatch_.swap(pendingDestroy_);
        for (auto& ref : destroyBatch_)
            if (GameObject* g = ref.Get()) DestroyNow(g);
    }
    if (liveDirty_) {
        live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
        // Later removals look slots up by liveIndex_, so each survivor needs its new position.
        for (size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = i;
        liveDirty_ = false;
    }
    if (hookListsDirty_) CompactHookLists();
    ++time_.frameCount;
}

void World::Frame(float unscaledDt) {
    BeginFrame(unscaledDt);
    RunFixedSteps();
    RunUpdate();
    RunLateUpdate();
    EndFrame();
}

}  // namespace engine
