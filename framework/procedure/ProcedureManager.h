#pragma once
// The procedure machine: the game's top-level phases (launch, preload, main, ...) as states of one
// FSM that the FsmManager updates each frame. Shut-down leaves the current procedure with
// isShutdown = true.
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "framework/fsm/FsmManager.h"

namespace framework {

class ProcedureManager;
using ProcedureBase = FsmState<ProcedureManager>;
using ProcedureOwner = Fsm<ProcedureManager>;

class ProcedureManager : public engine::System {
public:
    ~ProcedureManager() override;
    int Order() const override { return 810; }  // no per-frame work of its own; kept next to the FSMs

    // Takes the procedures and builds the machine on fsms. Fails (false) when called twice.
    bool Initialize(FsmManager& fsms, std::vector<std::unique_ptr<ProcedureBase>> procedures);
    template <class T>
    bool StartProcedure() {
        return fsm_ ? fsm_->Start<T>() : Fail("StartProcedure");
    }
    template <class T>
    bool HasProcedure() const {
        return fsm_ && fsm_->HasState<T>();
    }
    template <class T>
    T* GetProcedure() const {
        return fsm_ ? fsm_->GetState<T>() : nullptr;
    }
    ProcedureBase* CurrentProcedure() const { return fsm_ ? fsm_->CurrentState() : nullptr; }
    float CurrentProcedureTime() const { return fsm_ ? fsm_->CurrentStateTime() : 0; }
    ProcedureOwner* Machine() const { return fsm_; }
    // Leaves the current procedure (isShutdown = true) and destroys the machine.
    void Shutdown();

private:
    bool Fail(const char* what) const;
    FsmManager* fsms_ = nullptr;
    std::weak_ptr<void> fsmsAlive_;
    ProcedureOwner* fsm_ = nullptr;
};

}  // namespace framework
