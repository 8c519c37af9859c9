#pragma once
// The game's calls on the sound player: mute flags remembered in the settings store, looping
// music and one-shot sounds by short name.
#include <string_view>

namespace framework {
class SoundManager;
}

namespace Marova {

class SoundExtension {
public:
    static constexpr int TopPriority = 999;  // the main theme
    static constexpr int DefaultMusicPriority = 10;

    // True for an empty name or a group the player does not have.
    static bool IsMuted(const framework::SoundManager& sound, std::string_view soundGroupName);
    // Sets the group's flag, stores it under "Setting.{0}Muted" and saves the settings store at
    // once; an empty name or a missing group changes nothing.
    static void Mute(framework::SoundManager& sound, std::string_view soundGroupName, bool mute);
    // Serial id of the request (0 when refused).
    static int PlayMusic(framework::SoundManager& sound, std::string_view assetName,
                         int priority = DefaultMusicPriority);
    static int PlaySound(framework::SoundManager& sound, std::string_view assetName, bool loop = false);
    // A one-shot effect of the world through the game's player. Effects are optional: a world
    // without the player or its "Sound" group (the test worlds) plays nothing and says nothing.
    static int PlayEffect(std::string_view assetName);
};

}  // namespace Marova
