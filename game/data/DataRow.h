#pragma once
// The row classes' common base. Each row class lists its columns once (a RowSchema: name, type and
// member, in file order); the one text parser, the one binary parser and the table compiler all
// walk that list, so the two forms can never disagree about a column.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/datatable/BinaryReader.h"
#include "framework/datatable/DataRowBase.h"

namespace Marova {

enum class ColumnType : std::uint8_t { Int, Float, Bool, String };
std::string_view ColumnTypeName(ColumnType type);

// One parsed column value; the alternatives follow ColumnType's order.
using CellValue = std::variant<std::int32_t, float, bool, std::string>;

struct ColumnInfo {
    std::string name;
    ColumnType type;
};

// What the parsers and the compiler know of a table: its columns, Id first.
struct TableSchema {
    std::string tableName;       // "Monster"
    std::string rowClassName;    // "Marova.DRMonster"
    bool commentColumn = false;  // an ignored text column right after the Id
    std::vector<ColumnInfo> columns;

    // Text position of a column: 0 is the marker, 1 the Id, then the comment column if any.
    size_t TextIndex(size_t column) const { return column == 0 ? 1 : column + 1 + (commentColumn ? 1 : 0); }
};

inline constexpr std::string_view DataRowClassPrefixName = "Marova.DR";

// Text row -> values. On failure `error` names the table, the row's Id when it was read, and the column.
bool ParseTextColumns(const TableSchema& schema, std::string_view line, std::vector<CellValue>& out,
                      std::string& error);
// One row's bytes (without its length prefix) -> values; every byte must be used.
bool ReadBinaryColumns(const TableSchema& schema, framework::BinaryReader& reader, std::vector<CellValue>& out,
                       std::string& error);
// 7 bits per byte, lowest group first, high bit set while more follow (negative values take 5 bytes).
void Write7BitEncodedInt(std::string& out, std::int32_t value);
// Values -> one row's bytes (without the length prefix), appended to `out`.
void WriteBinaryColumns(const TableSchema& schema, const std::vector<CellValue>& values, std::string& out);

template <class Row>
class RowSchema {
public:
    using Member = std::variant<std::int32_t Row::*, float Row::*, bool Row::*, std::string Row::*>;
    struct Field {
        std::string_view name;
        Member member;
    };

    RowSchema(std::string_view tableName, bool commentColumn, std::initializer_list<Field> fields) {
        table_.tableName = tableName;
        table_.rowClassName = std::string(DataRowClassPrefixName) + std::string(tableName);
        table_.commentColumn = commentColumn;
        table_.columns.push_back({"Id", ColumnType::Int});
        for (const Field& f : fields) {
            table_.columns.push_back({std::string(f.name), static_cast<ColumnType>(f.member.index())});
            members_.push_back(f.member);
        }
    }

    const TableSchema& Table() const { return table_; }
    const std::vector<Member>& Members() const { return members_; }

private:
    TableSchema table_;
    std::vector<Member> members_;  // the columns after Id
};

// Base of every "DR" row: Id plus the columns of Derived::Schema(). Derived may define
// GeneratePropertyArray() for derived lookups; it runs after both parse forms.
template <class Derived>
class DataRow : public framework::DataRowBase {
public:
    int Id() const override { return m_Id; }

    bool ParseDataRow(std::string_view text, void* userData) override {
        std::vector<CellValue>& values = Scratch();
        std::string error;
        if (!ParseTextColumns(Derived::Schema().Table(), text, values, error)) return Fail(error);
        Assign(values);
        return true;
    }

    bool ParseDataRow(const std::uint8_t* bytes, std::size_t start, std::size_t length, void* userData) override {
        framework::BinaryReader reader(bytes, start, length);
        std::vector<CellValue>& values = Scratch();
        std::string error;
        if (!ReadBinaryColumns(Derived::Schema().Table(), reader, values, error)) return Fail(error);
        Assign(values);
        return true;
    }

    // The row's values in column order, Id first (the compiler and the tests compare rows by them).
    void GetValues(std::vector<CellValue>& out) const {
        const auto& members = Derived::Schema().Members();
        const auto& self = static_cast<const Derived&>(*this);
        out.clear();
        out.emplace_back(m_Id);
        for (const auto& member : members) std::visit([&](auto ptr) { out.emplace_back(self.*ptr); }, member);
    }

    void GeneratePropertyArray() {}

protected:
    std::int32_t m_Id = 0;

private:
    static std::vector<CellValue>& Scratch() {
        thread_local std::vector<CellValue> values;
        return values;
    }

    void Assign(const std::vector<CellValue>& values) {
        auto& self = static_cast<Derived&>(*this);
        const auto& members = Derived::Schema().Members();
        m_Id = std::get<std::int32_t>(values[0]);
        for (size_t i = 0; i < members.size(); ++i)
            std::visit(
                [&](auto ptr) {
                    using T = std::remove_reference_t<decltype(self.*ptr)>;
                    self.*ptr = std::get<T>(values[i + 1]);
                },
                members[i]);
        self.GeneratePropertyArray();
    }
};

}  // namespace Marova
