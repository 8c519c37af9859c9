/*
 * Decodes values from a byte span by moving one position forward, with a bounds check ahead of
 * each access. Fixed-size reads go through Need, and the variable-length integer checks byte by
 * byte. Failures end in Fail, whose stored message doubles as the failed state that Ok tests. The
 * value forms at the end wrap the checked ones, so a row parser can read many fields and test
 * once.
 */
#include "framework/datatable/BinaryReader.h"

#include <cstring>

namespace framework {

// Keeps the first message only, since later failures are usually consequences of it. The position
// prefix makes the message non-empty even for an empty reason, so Ok always turns false.
bool BinaryReader::Fail(std::string_view reason) {
    if (error_.empty()) error_ = "at byte " + std::to_string(pos_) + ": " + std::string(reason);
    return false;
}

// Compares against the bytes left instead of adding count to the position, which could overflow
// for a huge count.
bool BinaryReader::Need(std::size_t count, const char* what) {
    if (!Ok()) return false;
    if (count <= Remaining()) return true;
    return Fail(std::string(what) + " needs " + std::to_string(count) + " bytes, " + std::to_string(Remaining()) +
                " left");
}

// Bytes AC 02 give 0x2C = 44 plus 2 << 7 = 256, so 300. A failure puts the position back to the
// first byte, before Fail records it, and leaves out untouched.
bool BinaryReader::Read7BitEncodedInt(std::int32_t& out) {
    if (!Ok()) return false;
    std::size_t start = pos_;
    std::uint32_t value = 0;
    for (int i = 0; i < 5; ++i) {
        if (pos_ >= size_) {
            pos_ = start;
            return Fail("a 7-bit encoded integer is cut off by the end of the data");
        }
        std::uint8_t b = data_[pos_++];
        // Four bytes have supplied 28 bits, so 4 remain. FF FF FF FF 0F fills all 32 and reads as
        // -1; a larger last byte would overflow or ask for a sixth.
        if (i == 4) {
            // The fifth byte carries the top 4 bits only.
            if (b > 0x0F) {
                pos_ = start;
                return Fail("a 7-bit encoded integer is longer than 5 bytes");
            }
            value |= std::uint32_t(b) << 28;
            break;
        }
        value |= std::uint32_t(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    out = std::int32_t(value);
    return true;
}

bool BinaryReader::ReadByte(std::uint8_t& out) {
    if (!Need(1, "a byte")) return false;
    out = data_[pos_++];
    return true;
}

bool BinaryReader::ReadBool(bool& out) {
    if (!Need(1, "a bool")) return false;
    out = data_[pos_++] != 0;
    return true;
}

// Assembled by shifts, so the result doesn't depend on the host's byte order: 2C 01 00 00 gives 44
// + 256 = 300.
bool BinaryReader::ReadInt32(std::int32_t& out) {
    if (!Need(4, "an int32")) return false;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    out = std::int32_t(v);
    return true;
}

bool BinaryReader::ReadInt64(std::int64_t& out) {
    if (!Need(8, "an int64")) return false;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t(data_[pos_ + i]) << (8 * i);
    pos_ += 8;
    out = std::int64_t(v);
    return true;
}

bool BinaryReader::ReadFloat(float& out) {
    if (!Need(4, "a float")) return false;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    // Copies the bit pattern; a cast would convert the integer's numeric value instead.
    std::memcpy(&out, &v, 4);
    return true;
}

bool BinaryReader::ReadDouble(double& out) {
    if (!Need(8, "a double")) return false;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t(data_[pos_ + i]) << (8 * i);
    pos_ += 8;
    std::memcpy(&out, &v, 8);
    return true;
}

// On failure the position returns to the length prefix, not just past it. A length of 0 is valid
// and gives an empty string.
bool BinaryReader::ReadString(std::string& out) {
    std::size_t start = pos_;
    std::int32_t length = 0;
    if (!Read7BitEncodedInt(length)) return false;
    // Must come before the cast to size_t, where -1 would turn into a huge length.
    if (length < 0) {
        pos_ = start;
        return Fail("string length " + std::to_string(length) + " is negative");
    }
    if (std::size_t(length) > Remaining()) {
        // Taken before the rewind, because Remaining depends on the position.
        std::size_t left = Remaining();
        pos_ = start;
        return Fail("string length " + std::to_string(length) + " is past the end (" + std::to_string(left) +
                    " bytes left)");
    }
    out.assign(reinterpret_cast<const char*>(data_ + pos_), std::size_t(length));
    pos_ += std::size_t(length);
    return true;
}

// Nothing is copied, and the caller doesn't own the result.
bool BinaryReader::ReadBytes(std::size_t count, const std::uint8_t*& out) {
    if (!Need(count, "a byte block")) return false;
    out = data_ + pos_;
    pos_ += count;
    return true;
}

bool BinaryReader::Skip(std::size_t count) {
    if (!Need(count, "a skip")) return false;
    pos_ += count;
    return true;
}

// A returned 0 may be real data or a failure; only Ok tells them apart.
std::int32_t BinaryReader::Read7BitEncodedInt() {
    std::int32_t v = 0;
    return Read7BitEncodedInt(v) ? v : 0;
}

bool BinaryReader::ReadBool() {
    bool v = false;
    return ReadBool(v) && v;
}

std::int32_t BinaryReader::ReadInt32() {
    std::int32_t v = 0;
    return ReadInt32(v) ? v : 0;
}

float BinaryReader::ReadFloat() {
    float v = 0;
    return ReadFloat(v) ? v : 0.0f;
}

std::string BinaryReader::ReadString() {
    std::string v;
    ReadString(v);
    return v;
}

}  // namespace framework
