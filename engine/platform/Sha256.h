#pragma once
// SHA-256 and HMAC-SHA-256, small and self-contained: used to derive stable identifiers without
// exposing the raw machine facts they come from.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    void Update(const void* data, std::size_t size);
    void Update(std::string_view text) { Update(text.data(), text.size()); }
    Digest Finish();  // the object is reset afterwards

    static Digest Hash(std::string_view data);
    static Digest Hmac(std::string_view key, std::string_view message);
    static std::string ToHex(const Digest& digest);

private:
    void Reset();
    void Block(const std::uint8_t* p);

    std::uint32_t state_[8];
    std::uint8_t buffer_[64];
    std::size_t buffered_ = 0;
    std::uint64_t totalBytes_ = 0;
};

}  // namespace engine
