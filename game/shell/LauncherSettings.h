#pragma once
// Scene values of the launcher's registry object that the boot needs from the framework: the
// procedure list (the first one starts the machine), the UI groups with their depths and the sound
// groups with their agent counts. Groups are made when the object wakes; the procedure machine
// starts in the first update, once every registry member has run its own start.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace Marova {

class LauncherSettings : public engine::Component {
    MAROVA_COMPONENT(LauncherSettings)
public:
    struct Group {
        std::string name;
        int value = 0;  // depth of a UI group, agent count of a sound group
    };
    std::vector<std::string> procedures;
    std::vector<Group> uiGroups;
    std::vector<Group> soundGroups;

    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;
    void Awake() override;
    void Update() override;
    bool ProceduresStarted() const { return started_; }

    // Procedure class names this build knows.
    static bool IsKnownProcedure(const std::string& name);

private:
    void StartProcedures();
    bool started_ = false;
};

}  // namespace Marova
