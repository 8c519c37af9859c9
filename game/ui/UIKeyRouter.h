#pragma once
// Keys on the forms: Enter, Space or the gamepad's A press the focused button; Esc closes the
// top-most pop-up form (never the start, main or splash form) and, on the main screen with no
// pop-up open, opens the settings form. The focus is the last button the pointer went over, while it
// is usable and on the top-most form, else that form's first usable button.
// A world system: each frame it reads the input system's key controls and acts on new presses.
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {
class Button;
class World;
}  // namespace engine
namespace framework {
class UIForm;
class UIManager;
}  // namespace framework

namespace Marova {

class UIKeyRouter final : public engine::System {
public:
    static constexpr std::string_view SubmitPaths[] = {"<Keyboard>/enter", "<Keyboard>/space", "<Gamepad>/buttonSouth"};
    static constexpr std::string_view CancelPath = "<Keyboard>/escape";

    // After the forms have updated (the form manager runs at 805).
    int Order() const override { return 810; }
    void OnAttach(engine::World& world) override;
    void OnUpdate() override;

    // The rules, for the host or a test to call with presses it read itself.
    // Presses the focused button; false when there is none.
    bool Submit();
    // Closes the top pop-up or opens the settings form; false when it did neither.
    bool Cancel();

    // The open form drawn above the others (highest group, then top of its group); null when none.
    framework::UIForm* TopForm() const;
    // The button Enter would press now (null when none).
    engine::Button* FocusedButton();
    // Start, main and splash forms stay open under Esc.
    static bool IsPopUp(const framework::UIForm& form);

private:
    void TrackPointer();
    bool Pressed(std::string_view path, bool& wasDown);

    engine::World* world_ = nullptr;
    framework::UIManager* ui_ = nullptr;
    engine::Ref<engine::Button> hovered_;
    bool submitDown_[3] = {false, false, false};
    bool cancelDown_ = false;
    std::vector<engine::Button*> buttons_;
};

// Adds the key router to a world that has the form manager.
void InstallUIKeyRouter(engine::World& world);

}  // namespace Marova
