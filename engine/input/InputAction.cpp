/*
 * Turns control readings into named actions with values, phases and press edges. Assets own maps
 * and maps own actions; enabling a map registers it with the current InputSystem. UpdatePhases has
 * each action evaluate its overrides and bindings, compare the result with the last one and fire
 * started, performed or canceled. FromJson and DefaultPlayerActions build whole assets.
 */
#include "engine/input/InputAction.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace engine {

Vector2 InputBinding::Read(const InputSystem& sys) const {
    if (!IsComposite()) return sys.ReadControl(path);
    // An unbound direction reads as 0, and opposite keys held together cancel out.
    auto part = [&](const std::string& p) { return p.empty() ? 0.0f : sys.ReadControl(p).x; };
    Vector2 v(part(right) - part(left), part(up) - part(down));
    float len = glm::length(v);
    // Keeps diagonals no stronger than straight input: right and up give (1, 1) of length 1.41,
    // scaled to about (0.71, 0.71). Shorter vectors pass unchanged, so partial input keeps its
    // strength.
    return len > 1.0f ? v / len : v;
}

InputAction::InputAction(std::string name, InputActionType type, std::string expectedControlType)
    : name_(std::move(name)), type_(type), controlType_(std::move(expectedControlType)) {}

InputAction& InputAction::AddBinding(std::string path) {
    InputBinding b;
    b.path = std::move(path);
    bindings_.push_back(std::move(b));
    return *this;
}

InputAction& InputAction::AddCompositeBinding2D(std::string up, std::string down, std::string left,
                                                std::string right) {
    InputBinding b;
    b.up = std::move(up);
    b.down = std::move(down);
    b.left = std::move(left);
    b.right = std::move(right);
    bindings_.push_back(std::move(b));
    return *this;
}

bool InputAction::Enabled() const { return map_ && map_->Enabled(); }

// The value applies from frame fromFrame onwards. A second call replaces both, so a later start
// frame also suspends the earlier override until then.
void InputAction::SetOverride(Vector2 value, std::int64_t fromFrame) {
    hasOverride_ = true;
    override_ = value;
    overrideFrom_ = fromFrame;
}

Vector2 InputAction::Evaluate() const {
    World* w = World::Current();
    InputSystem* sys = InputSystem::Current();
    // Overrides come before the enabled test, so they work on a disabled action too: first the
    // action's own, then the system's by name. Without a world the frame counts as 0.
    if (hasOverride_ && (w ? w->GetTime().frameCount : 0) >= overrideFrom_) return override_;
    if (sys)
        if (const Vector2* o = sys->ActiveOverride(name_)) return *o;
    if (!Enabled() || !sys) return Vector2(0);
    Vector2 best(0);
    // Starts below any squared length, so the first binding is taken even at rest. The strict
    // comparison keeps the earlier binding on a tie; of (0.6, 0) and (0, 1) the second wins, 1
    // against 0.36.
    float bestLen = -1;
    for (const InputBinding& b : bindings_) {
        Vector2 v = b.Read(*sys);
        float len = glm::dot(v, v);
        if (len > bestLen) {
            best = v;
            bestLen = len;
        }
    }
    return best;
}

template <> Vector2 InputAction::ReadValue<Vector2>() const { return Evaluate(); }
template <> float InputAction::ReadValue<float>() const {
    Vector2 v = Evaluate();
    // A Vector2 action answers its magnitude, so (-0.8, 0) gives 0.8; other control types answer x
    // with its sign, here -0.8.
    return controlType_ == "Vector2" ? glm::length(v) : v.x;
}

bool InputAction::IsPressed() const { return ReadValue<float>() >= 0.5f; }
bool InputAction::WasPressedThisFrame() const {
    World* w = World::Current();
    return w && pressedFrame_ == w->GetTime().frameCount;
}
bool InputAction::WasReleasedThisFrame() const {
    World* w = World::Current();
    return w && releasedFrame_ == w->GetTime().frameCount;
}

void InputAction::Fire(UIEvent<CallbackContext&>& ev, InputActionPhase phase) {
    // Set before invoking, so a listener that looks at the action sees the new phase.
    phase_ = phase;
    CallbackContext ctx{this, phase};
    ev.Invoke(ctx);
}

void InputAction::UpdatePhase(std::int64_t frame) {
    Vector2 v = Evaluate();
    bool pressed = IsPressed();
    if (pressed && !lastPressed_) pressedFrame_ = frame;
    if (!pressed && lastPressed_) releasedFrame_ = frame;
    // Buttons are active from the 0.5 press threshold, other types at any non-zero value. A
    // Vector2 Value action going from 0 to 0.3 therefore fires started and performed while
    // WasPressedThisFrame stays false.
    bool active = type_ == InputActionType::Button ? pressed : v != Vector2(0);
    bool wasActive = type_ == InputActionType::Button ? lastPressed_ : lastValue_ != Vector2(0);
    Vector2 before = lastValue_;
    // Stored before the events fire: a listener may disable the map, which clears these fields,
    // and a later write would bring the old input back.
    lastValue_ = v;
    lastPressed_ = pressed;
    if (active && !wasActive) {
        Fire(started, InputActionPhase::Started);
        Fire(performed, InputActionPhase::Performed);
    } else if (active && v != before && type_ != InputActionType::Button) {
        Fire(performed, InputActionPhase::Performed);
    } else if (!active && wasActive) {
        Fire(canceled, InputActionPhase::Canceled);
        phase_ = InputActionPhase::Waiting;
    }
}

// ---- maps

InputActionMap::~InputActionMap() { Disable(); }

InputAction* InputActionMap::AddAction(std::string name, InputActionType type, std::string expectedControlType) {
    actions_.push_back(std::make_unique<InputAction>(std::move(name), type, std::move(expectedControlType)));
    actions_.back()->map_ = this;
    // An action added to an already enabled map is live at once, so it must not start as Disabled.
    actions_.back()->phase_ = enabled_ ? InputActionPhase::Waiting : InputActionPhase::Disabled;
    return actions_.back().get();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (auto& a : actions_)
        if (InputSystem::PathEquals(a->Name(), name)) return a.get();
    return nullptr;
}

void InputActionMap::Enable() {
    if (enabled_) return;
    enabled_ = true;
    for (auto& a : actions_) a->phase_ = InputActionPhase::Waiting;
    // Remembered so that Disable unregisters from the same system even if another has become
    // current.
    system_ = InputSystem::Current();
    if (system_) system_->AddMap(this);
}

void InputActionMap::Disable() {
    if (!enabled_) return;
    // Cleared first, so a listener that calls Disable again returns at once, and the actions
    // already read as zero unless overridden.
    enabled_ = false;
    for (auto& a : actions_) {
        // Listeners that saw a start get a matching cancel, or they would go on acting on held
        // input.
        if (a->phase_ == InputActionPhase::Started || a->phase_ == InputActionPhase::Performed)
            a->Fire(a->canceled, InputActionPhase::Canceled);
        a->phase_ = InputActionPhase::Disabled;
        // With the last input forgotten, a control still held after the next Enable counts as a
        // new start.
        a->lastValue_ = Vector2(0);
        a->lastPressed_ = false;
    }
    if (system_) system_->RemoveMap(this);
    system_ = nullptr;
}

void InputActionMap::UpdatePhases(std::int64_t frame) {
    for (auto& a : actions_) a->UpdatePhase(frame);
}

// ---- asset

InputActionMap* InputActionAsset::AddMap(std::string name) {
    maps_.push_back(std::make_unique<InputActionMap>(std::move(name)));
    return maps_.back().get();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (auto& m : maps_)
        if (InputSystem::PathEquals(m->Name(), name)) return m.get();
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view name) const {
    // "Player/Move" splits at the first slash into map Player and action Move, and no other map is
    // tried. A bare name takes the first match in the order maps were added.
    if (auto slash = name.find('/'); slash != std::string_view::npos) {
        InputActionMap* m = FindActionMap(name.substr(0, slash));
        return m ? m->FindAction(name.substr(slash + 1)) : nullptr;
    }
    for (auto& m : maps_)
        if (InputAction* a = m->FindAction(name)) return a;
    return nullptr;
}

void InputActionAsset::Enable() {
    for (auto& m : maps_) m->Enable();
}
void InputActionAsset::Disable() {
    for (auto& m : maps_) m->Disable();
}

// A malformed map, action or binding logs an error and returns null, dropping all that was built
// so far. A map without an actions array, or an action without a bindings array, is kept empty.
std::shared_ptr<InputActionAsset> InputActionAsset::FromJson(const json::Value& v, const std::string& source) {
    const json::Value* maps = v.IsObject() ? json::Member(v, "maps") : nullptr;
    if (!maps || !maps->IsArray()) {
        Log::Error(source + ": input actions need a \"maps\" array");
        return nullptr;
    }
    auto asset = std::make_shared<InputActionAsset>();
    for (auto& mv : maps->GetArray()) {
        std::string mapName = mv.IsObject() ? json::GetString(mv, "name") : "";
        if (mapName.empty()) {
            Log::Error(source + ": an input action map has no \"name\"");
            return nullptr;
        }
        InputActionMap* map = asset->AddMap(mapName);
        const json::Value* actions = json::Member(mv, "actions");
        if (!actions || !actions->IsArray()) continue;
        for (auto& av : actions->GetArray()) {
            std::string name = av.IsObject() ? json::GetString(av, "name") : "";
            if (name.empty()) {
                Log::Error(source + ": map " + mapName + " has an action without \"name\"");
                return nullptr;
            }
            std::string t = json::GetString(av, "type", "Value");
            InputActionType type = t == "Button"        ? InputActionType::Button
                                   : t == "PassThrough" ? InputActionType::PassThrough
                                                        : InputActionType::Value;
            // The default decides how the action reads as a float: Button gives x, the other two
            // types give a magnitude.
            std::string control = json::GetString(av, "controlType", type == InputActionType::Button ? "Button" : "Vector2");
            InputAction* a = map->AddAction(name, type, control);
            const json::Value* bindings = json::Member(av, "bindings");
            if (!bindings || !bindings->IsArray()) continue;
            for (auto& bv : bindings->GetArray()) {
                if (bv.IsString()) {
                    a->AddBinding(bv.GetString());
                } else if (bv.IsObject() && json::GetString(bv, "composite") == "2DVector") {
                    a->AddCompositeBinding2D(json::GetString(bv, "up"), json::GetString(bv, "down"),
                                             json::GetString(bv, "left"), json::GetString(bv, "right"));
                } else {
                    Log::Error(source + ": action " + mapName + "/" + name +
                               " has a binding that is neither a path nor a 2DVector composite");
                    return nullptr;
                }
            }
        }
    }
    return asset;
}

std::shared_ptr<InputActionAsset> InputActionAsset::DefaultPlayerActions() {
    auto asset = std::make_shared<InputActionAsset>();
    InputAction* move = asset->AddMap("Player")->AddAction("Move", InputActionType::Value, "Vector2");
    // The stick is bound first, so it wins ties with the keys; otherwise the strongest input
    // drives the action.
    move->AddBinding("<Gamepad>/leftStick");
    move->AddCompositeBinding2D("<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d");
    move->AddCompositeBinding2D("<Keyboard>/upArrow", "<Keyboard>/downArrow", "<Keyboard>/leftArrow",
                                "<Keyboard>/rightArrow");
    return asset;
}

}  // namespace engine
