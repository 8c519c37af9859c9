/*
 * Runs the settings form's switches, each bound by its index to a sound group and to a pair of
 * face objects. A click reads the group's mute flag, writes the opposite and then redraws all
 * faces from the flags, so the form keeps no switch state of its own. Reads and writes go through
 * two replaceable static hooks, with the sound player and the settings store behind them as the
 * default.
 */
#include "game/shell/UISetForm.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "framework/settings/SettingsStore.h"
#include "framework/sound/SoundManager.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace Marova {

std::function<bool(const std::string&)> UISetForm::isMuted;
std::function<void(const std::string&, bool)> UISetForm::mute;

bool UISetForm::IsMuted(const std::string& group) {
    // A hook that is set replaces the default entirely, including its checks for an empty or
    // missing group. isMuted and mute should be set together, or a switch would read one source
    // and write another.
    if (isMuted) return isMuted(group);
    if (group.empty() || !GameEntry::Sound || !GameEntry::Sound->HasSoundGroup(group)) return true;
    return GameEntry::Sound->IsSoundGroupMuted(group);
}

void UISetForm::Mute(const std::string& group, bool muted) {
    if (mute) {
        mute(group, muted);
        return;
    }
    if (group.empty() || !GameEntry::Sound || !GameEntry::Sound->HasSoundGroup(group)) return;
    GameEntry::Sound->SetSoundGroupMute(group, muted);
    if (GameEntry::Setting) {
        GameEntry::Setting->SetBool(Constant::Format(Constant::Setting::SoundGroupMuted, group), muted);
        GameEntry::Setting->Save();
    }
}

void UISetForm::OnInit(framework::UserData* userData) {
    UGuiForm::OnInit(userData);
    engine::Transform* root = GetTransform();
    if (engine::Transform* t = root->FindDeep("closeBtn")) closeBtn = t->GetGameObject()->GetComponent<engine::Button>();
    if (closeBtn) closeBtn->onClick.AddListener([this] { Close(); });
    itemSwitchBtn.clear();
    for (int i = 0; i < static_cast<int>(setItem.size()) * 2; ++i) {
        engine::Transform* face = root->FindDeep("itemSwitchBtn_" + std::to_string(i));
        // A face that is not found is stored as null, not skipped, because showSet finds faces by
        // position. With three groups the vector holds six entries, and switch 1 owns entries 2
        // and 3.
        itemSwitchBtn.push_back(face ? face->GetGameObject() : nullptr);
    }
    for (int i = 0; i < static_cast<int>(setItem.size()); ++i)
        if (engine::Transform* t = root->FindDeep("switchBtn_" + std::to_string(i)))
            if (auto* b = t->GetGameObject()->GetComponent<engine::Button>())
                b->onClick.AddListener([this, i] { switchOnOff(i); });
    showSet();
}

void UISetForm::showSet() {
    for (size_t i = 0; i < setItem.size(); ++i) {
        const bool muted = IsMuted(setItem[i]);
        if (2 * i < itemSwitchBtn.size() && itemSwitchBtn[2 * i]) itemSwitchBtn[2 * i]->SetActive(!muted);
        if (2 * i + 1 < itemSwitchBtn.size() && itemSwitchBtn[2 * i + 1]) itemSwitchBtn[2 * i + 1]->SetActive(muted);
    }
}

void UISetForm::switchOnOff(int type) {
    if (type < 0 || type >= static_cast<int>(setItem.size())) return;
    const std::string group = setItem[static_cast<size_t>(type)];
    Mute(group, !IsMuted(group));
    // The flags are read back instead of flipping the faces, so a change that was not accepted
    // leaves the switch as it was.
    showSet();
}

}  // namespace Marova
