#pragma once
// A small game for store and world tests: a current world with the framework installed, the
// settings store in a fresh temporary save folder, table rows given as text, and GameEntry filled.
// Restart() saves, tears the world down and builds it again on the same save and rows, as a new
// run of the game would.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/settings/SettingsStore.h"

namespace Marova::test {

class GameFixture {
public:
    GameFixture();
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    engine::World& World() { return *world_; }
    framework::SettingsStore& Settings();
    const std::filesystem::path& SaveFolder() const { return saveFolder_; }
    const std::filesystem::path& AssetFolder() const { return assetFolder_; }

    // Rows of one table in the text form, one per line ("\t101\tName\t..."), added to what the
    // table already has. Kept for Restart.
    bool AddRows(const std::string& tableName, const std::string& lines);
    // A game component on the launcher object, registered in GameEntry.
    template <class T>
    T* Add() {
        T* c = launcher_->AddComponent<T>();
        FillRegistry();
        return c;
    }
    void WriteAsset(const std::string& assetPath, const std::string& text) const;

    void Frame(float dt = 1.f / 60);
    void Frames(int n, float dt = 1.f / 60);
    void Restart();
    // Errors logged since the fixture (or the last call) started.
    std::int64_t TakeErrors();

private:
    void Build();
    void FillRegistry();

    std::filesystem::path saveFolder_;
    std::filesystem::path assetFolder_;
    std::unique_ptr<engine::World> world_;
    engine::GameObject* launcher_ = nullptr;
    std::vector<std::pair<std::string, std::string>> rows_;
    std::int64_t errorMark_ = 0;
};

}  // namespace Marova::test
