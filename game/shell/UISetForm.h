#pragma once
// The settings form (form 1011): three on/off switches stored as mute flags of the sound groups
// "Music", "Sound" and "Vibration". Switch i shows face 2i when its group plays and 2i + 1 when
// it is muted.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/ui/UGuiForm.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Marova {

class UISetForm : public UGuiForm {
    MAROVA_COMPONENT(UISetForm)
public:
    static constexpr std::array<const char*, 3> setItem = {"Music", "Sound", "Vibration"};

    // The sound layer's mute calls. By default: the sound player's group mute flag (a missing
    // group reads as muted and is never changed) and the settings store's "Setting.{0}Muted",
    // saved at once.
    static std::function<bool(const std::string& group)> isMuted;
    static std::function<void(const std::string& group, bool mute)> mute;
    static bool IsMuted(const std::string& group);
    static void Mute(const std::string& group, bool muted);

    void OnInit(framework::UserData* userData) override;

    void showSet();
    // 0 music, 1 sound, 2 vibration.
    void switchOnOff(int type);

    engine::Button* closeBtn = nullptr;
    std::vector<engine::GameObject*> itemSwitchBtn;  // on/off faces, two per switch
};

}  // namespace Marova
