/*
 * Builds the procedure machine on an FsmManager owned elsewhere and destroys it again. Initialize
 * has to come before a procedure is started; the token taken there later tells whether that
 * manager still exists.
 */
#include "framework/procedure/ProcedureManager.h"

namespace framework {

ProcedureManager::~ProcedureManager() {
    Shutdown();
}

bool ProcedureManager::Initialize(FsmManager& fsms, std::vector<std::unique_ptr<ProcedureBase>> procedures) {
    if (fsm_) {
        engine::Log::Error("ProcedureManager: Initialize called twice");
        return false;
    }
    fsms_ = &fsms;
    fsmsAlive_ = fsms.AliveToken();
    fsm_ = fsms.CreateFsm<ProcedureManager>("Procedure", this, std::move(procedures));
    // When creation fails fsm_ stays null, so Initialize may be called again.
    return fsm_ != nullptr;
}

bool ProcedureManager::Fail(const char* what) const {
    engine::Log::Error(std::string("ProcedureManager: ") + what + " before Initialize");
    return false;
}

void ProcedureManager::Shutdown() {
    if (!fsm_) return;
    // The FSM manager shuts its machines down itself when it goes first.
    if (!fsmsAlive_.expired()) fsms_->DestroyFsm(fsm_);
    // Makes a repeated call harmless, such as the destructor's after an explicit Shutdown.
    fsm_ = nullptr;
}

}  // namespace framework
