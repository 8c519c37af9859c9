/*
 * Queues asset requests and finishes them from Update once their due frame has come. LoadAsset and
 * InitResources add to pending_; Update moves what is due into due_, orders it by priority and
 * passes each request to Complete, which does the reading on the calling thread and then runs a
 * callback. Templates and textures go through the LoadPrefabNow and LoadTextureNow calls, which
 * look in the per-path caches first and fill them on success. Frame and time come from the
 * attached world, or else from the current one.
 */
#include "framework/resource/ResourceManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/event/EventManager.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace framework {

ResourceManager::ResourceManager() : decoder_(&ResourceManager::DecodeImage) {}
ResourceManager::ResourceManager(std::string assetRoot) : ResourceManager() {
    root_ = std::move(assetRoot);
}

std::string ResourceManager::ResolvePath(const std::string& assetPath) const {
    // Absolute paths pass through unchanged; with root "data", "Assets/a.txt" becomes
    // "data/Assets/a.txt".
    if (assetPath.empty() || assetPath[0] == '/' || root_.empty()) return assetPath;
    return root_ + "/" + assetPath;
}

bool ResourceManager::HasAsset(const std::string& assetPath) const {
    // With the error_code overload a file system error gives false instead of an exception.
    std::error_code ec;
    return !assetPath.empty() && std::filesystem::is_regular_file(ResolvePath(assetPath), ec);
}

std::int64_t ResourceManager::Frame() const {
    engine::World* w = world_ ? world_ : engine::World::Current();
    return w ? w->GetTime().frameCount : 0;
}

std::int64_t ResourceManager::DueFrame() const {
    const std::int64_t frame = Frame();
    // Looked up on first need and kept. A null result is not final: the next request looks again,
    // so the event manager may be added later.
    if (!events_ && world_) events_ = world_->GetSystem<EventManager>();
    // Either sign shows that this frame's updates have begun. In frame 12 a request made before
    // both is due in 12; once Update has run or events were delivered in 12, it is due in 13.
    const bool updatesBegun = updatedFrame_ == frame || (events_ && events_->LastDeliveryFrame() == frame);
    return updatesBegun ? frame + 1 : frame;
}

double ResourceManager::Now() const {
    engine::World* w = world_ ? world_ : engine::World::Current();
    return w ? w->GetTime().unscaledTime : 0.0;
}

void ResourceManager::InitResources(std::function<void()> onComplete) {
    Request r;
    r.id = ++nextId_;
    r.dueFrame = DueFrame();
    // 1048576, so the callback runs ahead of loads with a lower priority that are due in the same
    // frame.
    r.priority = 1 << 20;
    r.plain = std::move(onComplete);
    pending_.push_back(std::move(r));
}

int ResourceManager::LoadAsset(const std::string& assetPath, AssetType type, int priority, LoadAssetCallbacks callbacks,
                               UserData* userData) {
    Request r;
    r.id = ++nextId_;
    r.path = assetPath;
    r.type = type;
    r.priority = priority;
    r.callbacks = std::move(callbacks);
    r.userData = userData;
    r.dueFrame = DueFrame();
    r.startTime = Now();
    pending_.push_back(std::move(r));
    return nextId_;
}

bool ResourceManager::CancelLoad(int requestId) {
    // Searches only the waiting requests. Once Update has moved a request to due_, cancelling
    // returns false and its callback still runs.
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Request& r) { return r.id == requestId; });
    if (it == pending_.end()) return false;
    pending_.erase(it);
    return true;
}

bool ResourceManager::ReadText(const std::string& assetPath, std::string& out, std::string* error) const {
    const std::string file = ResolvePath(assetPath);
    // Binary mode keeps the bytes unchanged, which matters because textures are read through here
    // as well.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "asset '" + assetPath + "': cannot open file '" + file + "'";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::shared_ptr<const engine::Prefab> ResourceManager::LoadPrefabNow(const std::string& assetPath, std::string* error) {
    // A cached template is returned without touching the file, so a change on disk shows only
    // after UnloadAsset or ClearCache.
    if (auto it = prefabs_.find(assetPath); it != prefabs_.end()) return it->second;
    std::string text, err;
    if (!ReadText(assetPath, text, &err)) {
        if (error) *error = err;
        return nullptr;
    }
    auto prefab = engine::Prefab::FromText(text, assetPath, &err);
    if (!prefab) {
        if (error) *error = "asset '" + assetPath + "': not a template: " + err;
        return nullptr;
    }
    // Only successes are stored; after a failure the next call reads the file again.
    prefabs_[assetPath] = prefab;
    return prefab;
}

std::shared_ptr<const Image> ResourceManager::LoadTextureNow(const std::string& assetPath, std::string* error) {
    if (auto it = textures_.find(assetPath); it != textures_.end()) return it->second;
    std::string bytes, err;
    if (!ReadText(assetPath, bytes, &err)) {
        if (error) *error = err;
        return nullptr;
    }
    // An empty decoder is allowed and fails the load with "no decoder set".
    auto image = decoder_ ? decoder_(bytes, &err) : nullptr;
    if (!image) {
        if (error)
            *error = "asset '" + assetPath + "': cannot decode the image: " + (decoder_ ? err : "no decoder set");
        return nullptr;
    }
    textures_[assetPath] = image;
    return image;
}

std::shared_ptr<const Image> ResourceManager::DecodeImage(const std::string& bytes, std::string* error) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb_image deliver four channels whatever the file holds, so the size below
    // is always width * height * 4: 24 bytes for a 2 by 3 image.
    unsigned char* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!px) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unknown image format";
        return nullptr;
    }
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = h;
    // The factors are widened before multiplying so that the product is not computed in int.
    image->rgba.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The pixels were copied above; stb_image's own buffer has to go back through its own free
    // function.
    stbi_image_free(px);
    return image;
}

// Drops only the cache's reference. Holders of the shared pointer keep their asset, and the next
// load builds a new one.
void ResourceManager::UnloadAsset(const std::string& assetPath) {
    prefabs_.erase(assetPath);
    textures_.erase(assetPath);
}

void ResourceManager::ClearCache() {
    prefabs_.clear();
    textures_.clear();
}

void ResourceManager::Complete(Request& r) {
    // Requests from InitResources carry only this callback and no path, so they end before any
    // loading.
    if (r.plain) {
        r.plain();
        return;
    }
    Asset asset;
    asset.path = r.path;
    asset.type = r.type;
    std::string err;
    bool ok = false;
    switch (r.type) {
        case AssetType::Text: {
            auto text = std::make_shared<std::string>();
            // Text skips the caches, so each request gets its own string with the file's present
            // contents.
            ok = ReadText(r.path, *text, &err);
            asset.text = std::move(text);
            break;
        }
        case AssetType::Prefab:
            asset.prefab = LoadPrefabNow(r.path, &err);
            ok = asset.prefab != nullptr;
            break;
        case AssetType::Texture:
            asset.texture = LoadTextureNow(r.path, &err);
            ok = asset.texture != nullptr;
            break;
    }
    if (ok) {
        // The duration runs from the LoadAsset call, so it includes the frames spent waiting and
        // not just the read.
        if (r.callbacks.success)
            r.callbacks.success(r.path, asset, static_cast<float>(Now() - r.startTime), r.userData);
        return;
    }
    engine::Log::Error("ResourceManager: load failed: " + err);
    if (r.callbacks.failure) r.callbacks.failure(r.path, err, r.userData);
}

void ResourceManager::Update() {
    const std::int64_t frame = Frame();
    updatedFrame_ = frame;
    // Requests made from here on (callbacks included) are due in the next frame.
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].dueFrame <= frame) {
            due_.push_back(std::move(pending_[i]));
            // The next request slides into slot i, so i advances only when a request stays.
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (due_.empty()) return;
    // The sort is stable, so requests of equal priority complete in the order they were made.
    std::stable_sort(due_.begin(), due_.end(),
                     [](const Request& a, const Request& b) { return a.priority > b.priority; });
    // Callbacks may queue new loads while this loop runs: those go into pending_, and due_ keeps
    // its elements in place.
    for (Request& r : due_) Complete(r);
    due_.clear();
}

}  // namespace framework
