#pragma once
// Owns every FSM and updates the running ones once per frame (after the components' Update).
// Machines are named per owner type: a "Player" FSM of one owner type and of another may coexist.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/System.h"
#include "framework/fsm/Fsm.h"

namespace framework {

class FsmManager : public engine::System {
public:
    ~FsmManager() override;
    int Order() const override { return 820; }
    void OnUpdate() override;

    // States lent by the caller (e.g. taken from the reference pool); the caller frees them after
    // DestroyFsm.
    template <class TOwner>
    Fsm<TOwner>* CreateFsm(const std::string& name, TOwner* owner, std::vector<FsmState<TOwner>*> states) {
        return Create<TOwner>(name, owner, std::move(states), {});
    }
    // States owned by the machine.
    template <class TOwner>
    Fsm<TOwner>* CreateFsm(const std::string& name, TOwner* owner,
                           std::vector<std::unique_ptr<FsmState<TOwner>>> states) {
        std::vector<FsmState<TOwner>*> raw;
        for (auto& s : states) raw.push_back(s.get());
        return Create<TOwner>(name, owner, std::move(raw), std::move(states));
    }
    // CreateFsm<Owner, StateA, StateB>(name, owner): makes and owns one of each state.
    template <class TOwner, class... TStates>
    Fsm<TOwner>* CreateFsm(const std::string& name, TOwner* owner) {
        std::vector<std::unique_ptr<FsmState<TOwner>>> states;
        (states.push_back(std::make_unique<TStates>()), ...);
        return CreateFsm<TOwner>(name, owner, std::move(states));
    }

    template <class TOwner>
    bool HasFsm(const std::string& name) const {
        return Find(KeyOf<TOwner>(name)) != nullptr;
    }
    template <class TOwner>
    Fsm<TOwner>* GetFsm(const std::string& name) const {
        return static_cast<Fsm<TOwner>*>(Find(KeyOf<TOwner>(name)));
    }
    template <class TOwner>
    bool DestroyFsm(const std::string& name) {
        return Destroy(KeyOf<TOwner>(name));
    }
    bool DestroyFsm(FsmBase* fsm);
    int Count() const;
    void Shutdown();
    // Expires when this manager is destroyed (holders of machines check it before touching them).
    std::weak_ptr<void> AliveToken() const { return alive_; }

private:
    struct Entry {
        std::string key;
        std::unique_ptr<FsmBase> fsm;
    };
    template <class TOwner>
    static std::string KeyOf(const std::string& name) {
        return std::string(typeid(TOwner).name()) + "." + name;
    }
    template <class TOwner>
    Fsm<TOwner>* Create(const std::string& name, TOwner* owner, std::vector<FsmState<TOwner>*> states,
                        std::vector<std::unique_ptr<FsmState<TOwner>>> owned) {
        if (!Check(KeyOf<TOwner>(name), name, states.empty())) return nullptr;
        for (size_t i = 0; i < states.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (!states[i] || typeid(*states[i]) == typeid(*states[j])) {
                    engine::Log::Error("FsmManager: FSM '" + name + "' has a null or repeated state");
                    return nullptr;
                }
        auto fsm = std::make_unique<Fsm<TOwner>>(name, owner, std::move(states), std::move(owned));
        Fsm<TOwner>* raw = fsm.get();
        entries_.push_back({KeyOf<TOwner>(name), std::move(fsm)});
        return raw;
    }
    bool Check(const std::string& key, const std::string& name, bool noStates) const;
    FsmBase* Find(const std::string& key) const;
    bool Destroy(const std::string& key);
    void Sweep();

    std::vector<Entry> entries_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool updating_ = false;
    bool needsSweep_ = false;
};

}  // namespace framework
