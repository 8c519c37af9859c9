#pragma once
// Loads assets from the asset folder. Paths are written as the game writes them ("Assets/Main/...")
// and resolved under the asset root. Loads are asynchronous: a request made in one frame completes,
// with its success or failure callback, in the resource module's pre-update of a later frame
// (higher priority first among those due together). Parsed templates and decoded textures are
// cached per path; text and bytes are read afresh.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/System.h"
#include "engine/scene/Prefab.h"
#include "framework/base/UserData.h"

namespace engine {
class World;
}

namespace framework {

enum class AssetType { Text, Prefab, Texture };

// Whether assets come straight from the asset folder or from a resource package (our builds
// always read the folder; the package path exists for the boot procedures that ask).
enum class ResourceMode { Unknown, Package, Updatable };

// Decoded texture: 8-bit RGBA rows, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct Asset {
    std::string path;
    AssetType type = AssetType::Text;
    std::shared_ptr<const std::string> text;  // file contents (text or bytes)
    std::shared_ptr<const engine::Prefab> prefab;
    std::shared_ptr<const Image> texture;
};

struct LoadAssetCallbacks {
    std::function<void(const std::string& assetPath, const Asset& asset, float duration, UserData* userData)> success;
    std::function<void(const std::string& assetPath, const std::string& error, UserData* userData)> failure;
};

using TextureDecoder = std::function<std::shared_ptr<const Image>(const std::string& bytes, std::string* error)>;

class EventManager;

class ResourceManager : public engine::System {
public:
    ResourceManager();
    explicit ResourceManager(std::string assetRoot);
    // Right after the event bus. A request made between frames (or in this frame's fixed steps)
    // completes in this frame; one made once the frame's updates have begun (event handlers
    // included) waits for the next frame.
    int Order() const override { return -900; }
    void OnAttach(engine::World& world) override { world_ = &world; }
    void OnPreUpdate() override { Update(); }

    void SetAssetRoot(std::string root) { root_ = std::move(root); }
    const std::string& AssetRoot() const { return root_; }
    std::string ResolvePath(const std::string& assetPath) const;
    bool HasAsset(const std::string& assetPath) const;

    ResourceMode Mode() const { return mode_; }
    void SetMode(ResourceMode m) { mode_ = m; }
    // The folder needs no package set-up: the callback runs in a later frame.
    void InitResources(std::function<void()> onComplete);

    // Returns a request id (> 0). Failures (missing file, parse error) arrive through the
    // failure callback, in a later frame as well.
    int LoadAsset(const std::string& assetPath, AssetType type, int priority, LoadAssetCallbacks callbacks,
                  UserData* userData = nullptr);
    bool CancelLoad(int requestId);
    int LoadingCount() const { return static_cast<int>(pending_.size()); }

    // Synchronous reads for tools and tests.
    bool ReadText(const std::string& assetPath, std::string& out, std::string* error = nullptr) const;
    std::shared_ptr<const engine::Prefab> LoadPrefabNow(const std::string& assetPath, std::string* error = nullptr);
    std::shared_ptr<const Image> LoadTextureNow(const std::string& assetPath, std::string* error = nullptr);
    // Drops cached templates and textures (of one path, or all).
    void UnloadAsset(const std::string& assetPath);
    void ClearCache();

    // Replaces the PNG/JPEG decoder (the default decodes with stb_image).
    void SetTextureDecoder(TextureDecoder decoder) { decoder_ = std::move(decoder); }
    static std::shared_ptr<const Image> DecodeImage(const std::string& bytes, std::string* error);

    // Completes the requests made before the current frame.
    void Update();

private:
    struct Request {
        int id = 0;
        std::string path;
        AssetType type = AssetType::Text;
        int priority = 0;
        LoadAssetCallbacks callbacks;
        UserData* userData = nullptr;
        std::int64_t dueFrame = 0;
        double startTime = 0;
        std::function<void()> plain;  // InitResources
    };
    std::int64_t Frame() const;
    std::int64_t DueFrame() const;
    double Now() const;
    void Complete(Request& r);

    engine::World* world_ = nullptr;
    std::string root_;
    ResourceMode mode_ = ResourceMode::Package;
    TextureDecoder decoder_;
    std::unordered_map<std::string, std::shared_ptr<const engine::Prefab>> prefabs_;
    std::unordered_map<std::string, std::shared_ptr<const Image>> textures_;
    std::vector<Request> pending_;
    std::vector<Request> due_;
    int nextId_ = 0;
    std::int64_t updatedFrame_ = -1;
    mutable EventManager* events_ = nullptr;
};

}  // namespace framework
