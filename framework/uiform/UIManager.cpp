/*
 * Opens UI forms from prefab templates, stacks them in groups and pools closed instances for
 * reuse. OpenUIForm records a loading entry and asks the resource manager for the prefab; OnLoaded
 * then takes a pooled instance or builds one, puts it at the front of its group's list and calls
 * the group's Refresh. The front of that list is the top of the stack, and Refresh derives depth,
 * pause and cover from the order, so code that changes the list of open forms calls it afterwards.
 * CloseNow undoes the opening and moves the instance to the pool. Hooks run in the middle of these
 * steps, which is why state is updated before they are called.
 */
#include "framework/uiform/UIManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "framework/base/LogicRegistry.h"
#include "framework/event/EventManager.h"
#include "framework/event/FrameworkEvents.h"
#include "framework/resource/ResourceManager.h"

namespace framework {

namespace {
// The hook runs before deactivation, and Resume activates before its hook, so both hooks find the
// object's own active flag set.
void Pause(UIForm* f, UIFormLogic* logic) {
    logic->OnPause();
    f->GetGameObject()->SetActive(false);
}
void Resume(UIForm* f, UIFormLogic* logic) {
    f->GetGameObject()->SetActive(true);
    logic->OnResume();
}
}  // namespace

void UIForm::OnDestroy() {
    // Takes the form out of the manager's lists so that they keep no pointer to a destroyed
    // component. The manager is null if it went away first.
    if (manager_) manager_->Forget(this);
}

UIForm* UIGroup::GetUIForm(int serialId) const {
    for (UIForm* f : forms_)
        if (f->serialId_ == serialId) return f;
    return nullptr;
}

// Several open instances can share an asset name; the list runs from the top down, so the topmost
// one is returned.
UIForm* UIGroup::GetUIForm(const std::string& assetName) const {
    for (UIForm* f : forms_)
        if (f->assetName_ == assetName) return f;
    return nullptr;
}

void UIGroup::Refresh() {
    // Hooks may open or close forms: walk a snapshot and skip those that left the group.
    scratch_ = forms_;
    // The walk goes from the top down. Take A over B over C, where just B pauses what it covers: A
    // gets depth 3, resumed and revealed; B gets depth 2, covered but running; C gets depth 1,
    // covered and paused. Hooks other than OnDepthChanged fire on a change of state, so refreshing
    // an unchanged group repeats none of them.
    bool pause = false;
    bool cover = false;
    int depth = static_cast<int>(scratch_.size());
    for (UIForm* f : scratch_) {
        if (f->group_ != this || !f->open_) continue;
        UIFormLogic* logic = f->logic_;
        f->depthInGroup_ = depth;
        f->GetTransform()->SetSiblingIndex(depth - 1);  // bottom form first, so the top one draws last
        logic->OnDepthChanged(depth_, depth);
        --depth;
        if (pause) {
            // Cover comes before pause, so OnCover runs before the object is deactivated.
            if (!f->covered_) {
                f->covered_ = true;
                logic->OnCover();
            }
            if (!f->paused_) {
                f->paused_ = true;
                Pause(f, logic);
            }
            continue;
        }
        // A form that was just opened starts out paused and covered, so it gets its first OnResume
        // and OnReveal from this walk.
        if (f->paused_) {
            f->paused_ = false;
            Resume(f, logic);
        }
        // Set after the form's own resume, so it affects just the forms further down.
        if (f->pauseCovered_) pause = true;
        if (cover) {
            if (!f->covered_) {
                f->covered_ = true;
                logic->OnCover();
            }
        } else {
            if (f->covered_) {
                f->covered_ = false;
                logic->OnReveal();
            }
            // From here on the remaining forms are covered, which leaves the top form as the one
            // that is revealed.
            cover = true;
        }
    }
}

UIManager::UIManager() {
    updateScratch_.reserve(64);
}

UIManager::~UIManager() {
    // The forms are not destroyed here. Clearing their back pointer keeps a later OnDestroy from
    // calling into a manager that is gone.
    for (UIForm* f : pool_) f->manager_ = nullptr;
    for (auto& g : groups_)
        for (UIForm* f : g->forms_) f->manager_ = nullptr;
}

void UIManager::OnAttach(engine::World& world) {
    world_ = &world;
    Bind();
}

// Can be called repeatedly: it fills in what is still unset. AddUIGroup and OpenUIForm call it
// again, so systems added to the world after this one are picked up.
void UIManager::Bind() {
    if (!world_) world_ = engine::World::Current();
    if (!world_) return;
    if (!events_) events_ = world_->GetSystem<EventManager>();
    if (!resources_) resources_ = world_->GetSystem<ResourceManager>();
}

void UIManager::SetInstanceRoot(engine::Transform* root) {
    instanceRoot_ = root;
    // With a null root the groups stay where they are, and the next InstanceRoot call makes a
    // default root if there is a world.
    if (!root) return;
    for (auto& g : groups_)
        if (g->Root()) g->Root()->GetTransform()->SetParent(root, false);
}

engine::Transform* UIManager::InstanceRoot() {
    if (!instanceRoot_ && world_) instanceRoot_ = world_->CreateGameObject("UI Form Instances")->GetTransform();
    return instanceRoot_.Get();
}

bool UIManager::AddUIGroup(const std::string& name, int depth) {
    Bind();
    if (name.empty() || HasUIGroup(name) || !world_) {
        // A duplicate name returns false without a log entry; the other two refusals are logged.
        if (name.empty() || !world_)
            engine::Log::Error("UIManager: AddUIGroup '" + name + "' refused (empty name or no world)");
        return false;
    }
    auto g = std::make_unique<UIGroup>();
    g->name_ = name;
    g->depth_ = depth;
    g->root_ = world_->CreateGameObject("UI Group - " + name, InstanceRoot());
    // Groups are held by pointer, so the UIGroup addresses kept in forms and loading entries
    // survive growth of this list.
    groups_.push_back(std::move(g));
    // Group roots sit in depth order, so deeper groups draw on top.
    std::vector<UIGroup*> order;
    for (auto& p : groups_) order.push_back(p.get());
    // The sort is stable, so groups of equal depth keep the order they were added in: depths 10,
    // 0, 10 get sibling indices 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [](UIGroup* a, UIGroup* b) { return a->depth_ < b->depth_; });
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i]->Root()) order[i]->Root()->GetTransform()->SetSiblingIndex(static_cast<int>(i));
    return true;
}

UIGroup* UIManager::GetUIGroup(const std::string& name) const {
    for (auto& g : groups_)
        if (g->name_ == name) return g.get();
    return nullptr;
}

// Reports a failure to the log, then the caller's callback, then the event system if there is one.
// The serial id is 0 when the request was refused before loading began.
void UIManager::Fail(int serialId, const std::string& asset, const std::string& group, bool pauseCovered,
                     const std::string& error, UserData* userData, const OpenUIFormCallbacks& callbacks) {
    engine::Log::Error("UIManager: open form '" + asset + "' (group '" + group + "') failed: " + error);
    if (callbacks.failure) callbacks.failure(serialId, asset, error, userData);
    if (events_) {
        auto* e = OpenUIFormFailureEventArgs::Acquire();
        e->serialId = serialId;
        e->uiFormAssetName = asset;
        e->uiGroupName = group;
        e->pauseCoveredUIForm = pauseCovered;
        e->errorMessage = error;
        e->userData = userData;
        events_->Fire(this, e);
    }
}

int UIManager::OpenUIForm(const std::string& assetPath, const std::string& groupName, int priority,
                          bool pauseCoveredUIForm, UserData* userData, OpenUIFormCallbacks callbacks) {
    // A refused request runs its failure callback before this method returns 0. The priority goes
    // to the asset load and has no effect on stacking.
    Bind();
    UIGroup* group = GetUIGroup(groupName);
    std::string problem;
    if (assetPath.empty())
        problem = "empty asset path";
    else if (!group)
        problem = "UI group '" + groupName + "' does not exist";
    else if (!resources_)
        problem = "no resource manager";
    if (!problem.empty()) {
        Fail(0, assetPath, groupName, pauseCoveredUIForm, problem, userData, callbacks);
        return 0;
    }
    Loading l;
    l.serialId = ++serial_;
    l.assetPath = assetPath;
    l.group = group;
    l.pauseCovered = pauseCoveredUIForm;
    l.userData = userData;
    l.callbacks = std::move(callbacks);
    // Kept apart because l is moved from on the next line. The lambdas hold this id and not a
    // pointer to the entry, since entries shift as others are added and removed.
    const int serial = l.serialId;
    // The entry must be in the list before LoadAsset is called, because both callbacks ignore an
    // id they cannot find there.
    loading_.push_back(std::move(l));
    LoadAssetCallbacks cb;
    cb.success = [this, serial](const std::string&, const Asset& a, float duration, UserData*) {
        OnLoaded(serial, a.prefab, duration);
    };
    cb.failure = [this, serial](const std::string&, const std::string& error, UserData*) {
        OnLoadFailed(serial, error);
    };
    resources_->LoadAsset(assetPath, AssetType::Prefab, priority, std::move(cb), userData);
    return serial;
}

void UIManager::OnLoadFailed(int serialId, const std::string& error) {
    auto it = std::find_if(loading_.begin(), loading_.end(), [&](const Loading& l) { return l.serialId == serialId; });
    if (it == loading_.end()) return;
    // Moved out and erased before reporting, because the failure callback may open another form
    // and change loading_.
    Loading l = std::move(*it);
    loading_.erase(it);
    Fail(l.serialId, l.assetPath, l.group->Name(), l.pauseCovered, error, l.userData, l.callbacks);
}

// Builds a new instance under the group's root and links form and logic. On failure it returns
// null with error filled in, and the caller reports it.
UIForm* UIManager::Instantiate(const Loading& l, const engine::Prefab& prefab, std::string& error) {
    if (!prefab.RootNode()) {
        error = "the asset is a scene, not a form template";
        return nullptr;
    }
    engine::GameObject* go = world_->Instantiate(prefab, l.group->Root() ? l.group->Root()->GetTransform() : nullptr);
    if (!go) {
        error = "the template did not build";
        return nullptr;
    }
    UIFormLogic* logic = go->GetComponent<UIFormLogic>();
    if (!logic) {
        // A logic component on the template's root wins. Otherwise the file name without folder
        // and extension is the registry key, so "ui/Shop.prefab" looks up "Shop".
        const std::string name = std::filesystem::path(l.assetPath).stem().string();
        if (LogicFactory f = LogicRegistry::Find(name)) {
            std::unique_ptr<engine::Component> made = f();
            // If the factory made some other kind of component, made still owns and deletes it,
            // and logic stays null.
            if (auto* typed = dynamic_cast<UIFormLogic*>(made.get())) {
                made.release();
                logic = static_cast<UIFormLogic*>(go->AddComponent(std::unique_ptr<engine::Component>(typed)));
            }
        }
    }
    if (!logic) {
        error = "its root has no form logic component and no form logic is registered under its name";
        // The object is already in the scene, so it is removed again and a failed open leaves
        // nothing under the group.
        world_->DestroyImmediate(go);
        return nullptr;
    }
    UIForm* form = go->AddComponent<UIForm>();
    // These links are in place before OnLoaded calls OnInit, so the logic can already reach its
    // form there.
    form->manager_ = this;
    form->assetName_ = l.assetPath;
    form->logic_ = logic;
    logic->form_ = form;
    return form;
}

void UIManager::OnLoaded(int serialId, const std::shared_ptr<const engine::Prefab>& prefab, float duration) {
    auto it = std::find_if(loading_.begin(), loading_.end(), [&](const Loading& l) { return l.serialId == serialId; });
    if (it == loading_.end()) return;  // closed while loading
    Loading l = std::move(*it);
    loading_.erase(it);

    UIForm* form = nullptr;
    bool fresh = false;
    // A form is taken out of the pool before it joins a group, so one instance cannot serve two
    // openings at once.
    for (size_t i = 0; i < pool_.size(); ++i)
        if (pool_[i]->assetName_ == l.assetPath) {
            form = pool_[i];
            pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    if (!form) {
        std::string error;
        form = Instantiate(l, *prefab, error);
        if (!form) {
            Fail(l.serialId, l.assetPath, l.group->Name(), l.pauseCovered, error, l.userData, l.callbacks);
            return;
        }
        fresh = true;
    }
    form->serialId_ = l.serialId;
    form->group_ = l.group;
    form->pauseCovered_ = l.pauseCovered;
    // Starting as paused and covered makes Refresh fire OnResume and OnReveal if the form ends up
    // on top.
    form->paused_ = true;
    form->covered_ = true;
    // A pooled instance may last have been open in a different group and still hang under that
    // group's root.
    if (l.group->Root() && form->GetTransform()->Parent() != l.group->Root()->GetTransform())
        form->GetTransform()->SetParent(l.group->Root()->GetTransform(), false);
    form->GetGameObject()->SetActive(true);
    UIFormLogic* logic = form->logic_;
    // Pooled instances had their OnInit when they were built, so reopening goes straight to
    // OnOpen.
    if (fresh) logic->OnInit(l.userData);
    form->open_ = true;
    logic->available_ = true;
    // The form joins the list before OnOpen, so the hook can find it through GetUIForm or close
    // it. Refresh follows, so OnOpen comes before the first depth, resume and reveal hooks.
    l.group->forms_.insert(l.group->forms_.begin(), form);
    logic->OnOpen(l.userData);
    l.group->Refresh();
    if (l.callbacks.success) l.callbacks.success(form, duration, l.userData);
    if (events_) {
        auto* e = OpenUIFormSuccessEventArgs::Acquire();
        e->uiForm = form;
        e->serialId = form->serialId_;
        e->duration = duration;
        e->userData = l.userData;
        events_->Fire(this, e);
    }
}

bool UIManager::CloseUIForm(int serialId, UserData* userData) {
    auto it = std::find_if(loading_.begin(), loading_.end(), [&](const Loading& l) { return l.serialId == serialId; });
    if (it != loading_.end()) {
        // Dropping the entry is the whole cancellation: the load result finds no entry and is
        // ignored, and neither the open callbacks nor a close event fire.
        loading_.erase(it);
        return true;
    }
    UIForm* f = GetUIForm(serialId);
    if (!f) {
        engine::Log::Error("UIManager: CloseUIForm " + std::to_string(serialId) + ": no such form");
        return false;
    }
    CloseNow(f, false, userData);
    return true;
}

bool UIManager::CloseUIForm(UIForm* form, UserData* userData) {
    // A pooled form fails the open_ test, and one that belongs to another manager, or was
    // forgotten by this one, fails the last.
    if (!form || !form->open_ || form->manager_ != this) {
        engine::Log::Error("UIManager: CloseUIForm of a form that is not open");
        return false;
    }
    CloseNow(form, false, userData);
    return true;
}

void UIManager::CloseNow(UIForm* form, bool isShutdown, UserData* userData) {
    UIGroup* group = form->group_;
    UIFormLogic* logic = form->logic_;
    // Leaving the list comes first, so the Refresh below promotes the forms underneath and the
    // loops that close a whole group make progress.
    group->forms_.erase(std::remove(group->forms_.begin(), group->forms_.end(), form), group->forms_.end());
    // A form that is already covered or paused skips that hook, so an open form gets OnCover,
    // OnPause and OnClose in that order without repeats.
    if (!form->covered_) {
        form->covered_ = true;
        logic->OnCover();
    }
    if (!form->paused_) {
        form->paused_ = true;
        Pause(form, logic);
    }
    form->open_ = false;
    logic->available_ = false;
    logic->OnClose(isShutdown, userData);
    group->Refresh();
    // Needed for a form closed from its own OnOpen: it is still marked paused, so Pause was
    // skipped, yet its object is active.
    form->GetGameObject()->SetActive(false);
    logic->OnRecycle();
    // Pooled after the hooks, so an opening made from one of them cannot pick up this instance
    // while it is still closing.
    pool_.push_back(form);
    if (events_ && !isShutdown) {
        auto* e = CloseUIFormCompleteEventArgs::Acquire();
        // The form keeps its serial id in the pool until it is reused, so it can still be read
        // here.
        e->serialId = form->serialId_;
        e->uiFormAssetName = form->assetName_;
        e->uiGroupName = group->Name();
        e->userData = userData;
        events_->Fire(this, e);
    }
}

void UIManager::CloseAllLoadedUIForms(UserData* userData) {
    for (auto& g : groups_)
        while (!g->forms_.empty()) CloseNow(g->forms_.front(), false, userData);
}

void UIManager::CloseAllLoadingUIForms() {
    loading_.clear();
}

void UIManager::Shutdown() {
    // Cleared first, so load results that arrive later open nothing. The forms are then closed
    // with isShutdown set, which also suppresses the close events.
    loading_.clear();
    for (auto& g : groups_)
        while (!g->forms_.empty()) CloseNow(g->forms_.front(), true, nullptr);
}

void UIManager::RefocusUIForm(UIForm* form, UserData* userData) {
    if (!form || !form->open_ || form->manager_ != this) {
        engine::Log::Error("UIManager: RefocusUIForm of a form that is not open");
        return;
    }
    auto& forms = form->group_->forms_;
    // Moves the form to the top of its own group; the order between groups stays as it is.
    forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
    forms.insert(forms.begin(), form);
    form->group_->Refresh();
    // Comes after Refresh, so the form has been resumed and revealed when the hook runs.
    form->logic_->OnRefocus(userData);
}

// Searches the groups' lists, so forms that are still loading or already pooled are not found.
UIForm* UIManager::GetUIForm(int serialId) const {
    for (auto& g : groups_)
        if (UIForm* f = g->GetUIForm(serialId)) return f;
    return nullptr;
}

UIForm* UIManager::GetUIForm(const std::string& assetName) const {
    for (auto& g : groups_)
        if (UIForm* f = g->GetUIForm(assetName)) return f;
    return nullptr;
}

void UIManager::GetUIForms(const std::string& assetName, std::vector<UIForm*>& results) const {
    results.clear();
    for (auto& g : groups_)
        for (UIForm* f : g->forms_)
            if (f->assetName_ == assetName) results.push_back(f);
}

void UIManager::GetAllLoadedUIForms(std::vector<UIForm*>& results) const {
    results.clear();
    for (auto& g : groups_) results.insert(results.end(), g->forms_.begin(), g->forms_.end());
}

bool UIManager::IsLoadingUIForm(int serialId) const {
    return std::any_of(loading_.begin(), loading_.end(), [&](const Loading& l) { return l.serialId == serialId; });
}

bool UIManager::IsLoadingUIForm(const std::string& assetName) const {
    return std::any_of(loading_.begin(), loading_.end(), [&](const Loading& l) { return l.assetPath == assetName; });
}

void UIManager::Forget(UIForm* form) {
    form->manager_ = nullptr;
    pool_.erase(std::remove(pool_.begin(), pool_.end(), form), pool_.end());
    // A pooled form still points to its last group, where the erase simply finds nothing. No hooks
    // or Refresh run, because the component is being destroyed.
    if (form->group_) {
        auto& forms = form->group_->forms_;
        forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
    }
    form->open_ = false;
}

void UIManager::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    const float realDt = engine::Time::UnscaledDeltaTime();
    // Forms are collected first and updated in a second pass, because OnUpdate may open, close or
    // destroy forms and so change the lists. A form opened by one of these hooks gets its first
    // update on the next pass.
    updateScratch_.clear();
    for (auto& g : groups_)
        for (UIForm* f : g->forms_) {
            if (f->paused_) break;  // a paused form and those below it wait
            updateScratch_.emplace_back(f);
        }
    for (auto& ref : updateScratch_) {
        UIForm* f = ref.Get();
        // Checked again because an earlier form's OnUpdate may have destroyed, closed or paused
        // this one.
        if (f && f->open_ && !f->paused_) f->logic_->OnUpdate(dt, realDt);
    }
    updateScratch_.clear();
}

}  // namespace framework
