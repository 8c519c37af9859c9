/*
 * Thin layer between the game and the sound player that turns short names into asset paths and
 * picks the group, "Music" or "Sound". Muting goes to the player first and to the settings store
 * second, so the store records only what the player accepted. PlayEffect is the one play call that
 * finds the player itself, through GameEntry.
 */
#include "game/shell/SoundExtension.h"

#include <string>

#include "framework/settings/SettingsStore.h"
#include "framework/sound/SoundManager.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace Marova {

bool SoundExtension::IsMuted(const framework::SoundManager& sound, std::string_view soundGroupName) {
    if (soundGroupName.empty()) return true;
    return sound.IsSoundGroupMuted(std::string(soundGroupName));  // a missing group reads as muted
}

void SoundExtension::Mute(framework::SoundManager& sound, std::string_view soundGroupName, bool mute) {
    if (soundGroupName.empty()) return;
    // A refusal by the player ends the call here, so no setting is written for a group it does not
    // have.
    if (!sound.SetSoundGroupMute(std::string(soundGroupName), mute)) return;
    if (!GameEntry::Setting) return;
    // The key is built from the group name: "Music" gives "Setting.MusicMuted". Without a store
    // the mute still holds in the player but is not remembered.
    GameEntry::Setting->SetBool(Constant::Format(Constant::Setting::SoundGroupMuted, soundGroupName), mute);
    GameEntry::Setting->Save();
}

int SoundExtension::PlayMusic(framework::SoundManager& sound, std::string_view assetName, int priority) {
    framework::PlaySoundParams params;
    params.loop = true;
    return sound.PlaySound(AssetUtility::GetSoundAsset(assetName, "Music"), "Music", priority, params);
}

int SoundExtension::PlaySound(framework::SoundManager& sound, std::string_view assetName, bool loop) {
    framework::PlaySoundParams params;
    params.loop = loop;
    return sound.PlaySound(AssetUtility::GetSoundAsset(assetName, "Sound"), "Sound",
                           framework::SoundManager::kDefaultPriority, params);
}

int SoundExtension::PlayEffect(std::string_view assetName) {
    framework::SoundManager* sound = GameEntry::Sound;
    if (!sound || !sound->HasSoundGroup("Sound")) return 0;
    return PlaySound(*sound, assetName);
}

}  // namespace Marova
