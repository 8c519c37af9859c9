#pragma once
// Checked little-endian reads over a byte span, for the binary row form. Every length is checked
// against the bytes left before anything is read or allocated; the first failure sticks (later
// reads fail too and leave their outputs alone) and Error() says what and where.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace framework {

class BinaryReader {
public:
    BinaryReader(const std::uint8_t* data, std::size_t size) : BinaryReader(data, 0, size) {}
    // The span [start, start + length) of a larger buffer; positions are relative to start.
    BinaryReader(const std::uint8_t* bytes, std::size_t start, std::size_t length)
        : data_(bytes + start), size_(length) {}
    explicit BinaryReader(std::string_view bytes)
        : BinaryReader(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) {}

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    std::size_t Position() const { return pos_; }
    std::size_t Size() const { return size_; }
    std::size_t Remaining() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ == size_; }

    // 7 bits per byte, lowest group first, high bit = more follows; at most 5 bytes.
    bool Read7BitEncodedInt(std::int32_t& out);
    bool ReadByte(std::uint8_t& out);
    bool ReadBool(bool& out);  // 0 = false, anything else = true
    bool ReadInt32(std::int32_t& out);
    bool ReadInt64(std::int64_t& out);
    bool ReadFloat(float& out);
    bool ReadDouble(double& out);
    // 7-bit byte length, then that many bytes of UTF-8.
    bool ReadString(std::string& out);
    // A view into the buffer, valid while the buffer lives.
    bool ReadBytes(std::size_t count, const std::uint8_t*& out);
    bool Skip(std::size_t count);

    // Value forms for row parsers: 0 / false / empty after a failure, check Ok() at the end.
    std::int32_t Read7BitEncodedInt();
    bool ReadBool();
    std::int32_t ReadInt32();
    float ReadFloat();
    std::string ReadString();

    // Marks the reader failed with a reason of the caller's (a value out of range...).
    bool Fail(std::string_view reason);

private:
    bool Need(std::size_t count, const char* what);

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace framework
