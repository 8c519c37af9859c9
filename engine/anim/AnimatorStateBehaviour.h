#pragma once
// Code attached to an animator state by name ("behaviours": ["Name"] on a state in the controller);
// every animator gets its own instances, told when its state is entered and left.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;
struct AnimatorStateInfo;

class AnimatorStateBehaviour {
public:
    virtual ~AnimatorStateBehaviour() = default;
    virtual const char* TypeName() const = 0;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {}
};

#define MAROVA_STATE_BEHAVIOUR(T)                \
public:                                          \
    static constexpr const char* kTypeName = #T; \
    const char* TypeName() const override { return kTypeName; }

class AnimatorStateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<AnimatorStateBehaviour>()>;
    template <class T> static void Register() {
        Register(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    static void Register(const std::string& name, Factory f);
    // Null for an unknown name.
    static std::unique_ptr<AnimatorStateBehaviour> Create(std::string_view name);
};

}  // namespace engine
