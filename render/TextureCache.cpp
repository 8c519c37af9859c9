/*
 * Turns image paths into GL textures, decoding and uploading on the first request and answering
 * later ones from a map keyed by the path exactly as given. Construction already uploads the
 * one-pixel white texture, so the GL functions must be loaded and a context current before a cache
 * is created. A failed load is stored as well, so the file is not tried again.
 */
#include "render/TextureCache.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "render/GL.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace render {

TextureCache::TextureCache() {
    const unsigned char px[4] = {255, 255, 255, 255};
    white_.id = Upload(px, 1, 1, false);
}

TextureCache::~TextureCache() {
    // Without loaded GL functions there is nothing to call. Failed paths share the white id, which
    // the loop skips because it is already deleted.
    if (!GLLoaded()) return;
    gl.DeleteTextures(1, &white_.id);
    for (auto& [p, t] : textures_)
        if (t.id != white_.id) gl.DeleteTextures(1, &t.id);
}

unsigned TextureCache::Upload(const unsigned char* rgba, int w, int h, bool smooth) {
    unsigned id = 0;
    gl.GenTextures(1, &id);
    gl.BindTexture(GL_TEXTURE_2D, id);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // There are no mipmap levels, so GL's default mipmapped minifying filter would leave the
    // texture incomplete.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

const GpuTexture& TextureCache::Get(const std::string& path) {
    if (path.empty()) return white_;
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    std::filesystem::path file(path);
    if (!file.is_absolute() && !root_.empty()) file = std::filesystem::path(root_) / file;
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(1);  // GL rows run bottom-up, as sprite rectangles do
    unsigned char* px = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    GpuTexture t = white_;
    if (!px) {
        engine::Log::Error("texture " + file.string() + ": cannot be read (" +
                           (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")");
    } else {
        t.id = Upload(px, w, h, true);
        t.width = w;
        t.height = h;
        stbi_image_free(px);
    }
    // Later insertions don't move map elements, so the returned reference stays valid.
    return textures_.emplace(path, t).first->second;
}

}  // namespace render
