#pragma once
// Columns of one text-form row: split at tabs, each column trimmed of double quotes at both ends
// (and of nothing else). Reads are checked; the first failure sticks and names the column.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

class TextRowReader {
public:
    explicit TextRowReader(std::string_view text);

    size_t ColumnCount() const { return columns_.size(); }
    std::string_view Column(size_t index) const {
        return index < columns_.size() ? columns_[index] : std::string_view{};
    }

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    // Decimal int32; a float as a decimal number; bool as "True"/"False" in any letter case.
    bool ReadInt(size_t index, int& out);
    bool ReadFloat(size_t index, float& out);
    bool ReadBool(size_t index, bool& out);
    bool ReadString(size_t index, std::string& out);

    // Value forms: 0 / false / empty after a failure, check Ok() at the end.
    int Int(size_t index);
    float Float(size_t index);
    bool Bool(size_t index);
    std::string String(size_t index);

    bool Fail(size_t index, std::string_view reason);

    static bool ParseInt(std::string_view s, int& out);
    static bool ParseFloat(std::string_view s, float& out);
    static bool ParseBool(std::string_view s, bool& out);

private:
    bool Has(size_t index, const char* what);
    std::vector<std::string_view> columns_;
    std::string error_;
};

}  // namespace framework
