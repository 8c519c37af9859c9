#pragma once
// Textures from PNG (or any stb_image format), loaded once per path from the asset folder. A missing
// file logs one error and draws as plain white, so the colour still shows.
#include <string>
#include <unordered_map>

namespace render {

struct GpuTexture {
    unsigned id = 0;
    int width = 1, height = 1;
};

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    void SetRoot(const std::string& assetRoot) { root_ = assetRoot; }
    // The white texture for an empty path or one that cannot be read.
    const GpuTexture& Get(const std::string& path);
    const GpuTexture& White() const { return white_; }
    // Uploads 8-bit RGBA rows (bottom row first); returns the texture id.
    static unsigned Upload(const unsigned char* rgba, int width, int height, bool smooth);

private:
    std::string root_;
    GpuTexture white_;
    std::unordered_map<std::string, GpuTexture> textures_;
};

}  // namespace render
