/*
 * Converts table rows between text, binary and a list of typed values, guided by a TableSchema.
 * Both readers fill the list in column order with the Id first, and the row base then copies it
 * into a row's members. The binary writer is the inverse of the binary reader, so a change to the
 * encoding has to be made in both. Readers stop at the first bad column and return false with a
 * message; the list then holds only the columns before it.
 */
#include "game/data/DataRow.h"

#include <cstring>

#include "framework/datatable/TextRowReader.h"

namespace Marova {

std::string_view ColumnTypeName(ColumnType type) {
    switch (type) {
        case ColumnType::Int:
            return "int";
        case ColumnType::Float:
            return "float";
        case ColumnType::Bool:
            return "bool";
        case ColumnType::String:
            return "string";
    }
    // Reached only by a value outside the enum.
    return "?";
}

namespace {

// The Id is named only once it has been read. An error in the Id column itself finds the list
// empty, so the message gives just table and column.
std::string Where(const TableSchema& schema, const std::vector<CellValue>& values, size_t column) {
    std::string where = schema.tableName;
    if (!values.empty()) where += " Id " + std::to_string(std::get<std::int32_t>(values[0]));
    where += ": column '" + schema.columns[column].name + "'";
    return where;
}

}  // namespace

bool ParseTextColumns(const TableSchema& schema, std::string_view line, std::vector<CellValue>& out,
                      std::string& error) {
    using framework::TextRowReader;
    TextRowReader row(line);
    out.clear();
    for (size_t c = 0; c < schema.columns.size(); ++c) {
        const ColumnInfo& column = schema.columns[c];
        size_t index = schema.TextIndex(c);
        // Only columns the schema asks for are checked, so extra text columns at the end of a row
        // are ignored.
        if (index >= row.ColumnCount()) {
            error = Where(schema, out, c) + " (text column " + std::to_string(index) + ") is missing: the row has " +
                    std::to_string(row.ColumnCount()) + " columns, " +
                    std::to_string(schema.TextIndex(schema.columns.size() - 1) + 1) + " expected";
            return false;
        }
        std::string_view text = row.Column(index);
        bool ok = true;
        switch (column.type) {
            case ColumnType::Int: {
                int v = 0;
                ok = TextRowReader::ParseInt(text, v);
                out.emplace_back(std::int32_t(v));
                break;
            }
            case ColumnType::Float: {
                float v = 0;
                ok = TextRowReader::ParseFloat(text, v);
                out.emplace_back(v);
                break;
            }
            case ColumnType::Bool: {
                bool v = false;
                ok = TextRowReader::ParseBool(text, v);
                out.emplace_back(v);
                break;
            }
            case ColumnType::String:
                // Copied, because the value must outlive the line it was cut from.
                out.emplace_back(std::string(text));
                break;
        }
        if (!ok) {
            // The failed placeholder was already appended; removing it keeps a bad Id from
            // appearing in the message as a real one.
            out.pop_back();
            error = Where(schema, out, c) + " (text column " + std::to_string(index) + "): '" + std::string(text) +
                    "' is not " +
                    (column.type == ColumnType::Int     ? "an integer"
                     : column.type == ColumnType::Float ? "a number"
                                                        : "True or False");
            return false;
        }
    }
    return true;
}

// The bytes carry no names or types, so the schema's order alone gives them meaning. A value is
// appended only after a successful read.
bool ReadBinaryColumns(const TableSchema& schema, framework::BinaryReader& reader, std::vector<CellValue>& out,
                       std::string& error) {
    out.clear();
    for (size_t c = 0; c < schema.columns.size(); ++c) {
        bool ok = false;
        switch (schema.columns[c].type) {
            case ColumnType::Int: {
                std::int32_t v = 0;
                ok = reader.Read7BitEncodedInt(v);
                if (ok) out.emplace_back(v);
                break;
            }
            case ColumnType::Float: {
                float v = 0;
                ok = reader.ReadFloat(v);
                if (ok) out.emplace_back(v);
                break;
            }
            case ColumnType::Bool: {
                bool v = false;
                ok = reader.ReadBool(v);
                if (ok) out.emplace_back(v);
                break;
            }
            case ColumnType::String: {
                std::string v;
                ok = reader.ReadString(v);
                if (ok) out.emplace_back(std::move(v));
                break;
            }
        }
        if (!ok) {
            error = Where(schema, out, c) + " (" + std::string(ColumnTypeName(schema.columns[c].type)) +
                    "): " + reader.Error();
            return false;
        }
    }
    // Leftover bytes are treated as an error, since they show that file and schema disagree. The
    // Id can be taken from out[0] because the loop has succeeded and every schema starts with it.
    if (!reader.AtEnd()) {
        error = schema.tableName + " Id " + std::to_string(std::get<std::int32_t>(out[0])) + ": " +
                std::to_string(reader.Remaining()) +
                " bytes left after the last column (the file was built for other columns)";
        return false;
    }
    return true;
}

void Write7BitEncodedInt(std::string& out, std::int32_t value) {
    // Unsigned, so that the shift brings in zeros and the loop ends for negative values. 300 is
    // written as AC 02, and -1 as FF FF FF FF 0F.
    auto v = static_cast<std::uint32_t>(value);
    while (v >= 0x80) {
        out.push_back(char((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(char(v));
}

// The encoding follows the type held by each value, not the schema's column type, so the values
// must already match the schema.
void WriteBinaryColumns(const TableSchema& schema, const std::vector<CellValue>& values, std::string& out) {
    for (size_t c = 0; c < schema.columns.size() && c < values.size(); ++c) {
        const CellValue& v = values[c];
        if (auto* i = std::get_if<std::int32_t>(&v)) {
            Write7BitEncodedInt(out, *i);
        } else if (auto* f = std::get_if<float>(&v)) {
            std::uint32_t bits;
            static_assert(sizeof bits == sizeof *f);
            // Copies the bit pattern without breaking aliasing rules. Shifting then writes the
            // lowest byte first on every platform: 1.0 becomes 00 00 80 3F.
            std::memcpy(&bits, f, sizeof bits);
            for (int b = 0; b < 4; ++b) out.push_back(char((bits >> (8 * b)) & 0xFF));
        } else if (auto* b = std::get_if<bool>(&v)) {
            out.push_back(*b ? char(1) : char(0));
        } else {
            const std::string& s = std::get<std::string>(v);
            // The length counts bytes, not characters: "ab" becomes 02 61 62.
            Write7BitEncodedInt(out, std::int32_t(s.size()));
            out.append(s);
        }
    }
}

}  // namespace Marova
