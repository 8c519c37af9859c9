/*
 * Compiles text tables into length-prefixed binary rows in three layers: the folder run calls the
 * file step for each table, and the file step calls the text step. The row class found through the
 * file name supplies the schema that both parses the cells and writes the bytes. Output is opened
 * only after the whole text has compiled, so a table with errors leaves an existing .bytes file as
 * it was.
 */
#include "game/data/TableCompiler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "game/data/DataTableExtension.h"
#include "engine/platform/Platform.h"

namespace Marova {

namespace fs = std::filesystem;

bool CompileTableText(const TableSchema& schema, std::string_view text, std::string& bytes, std::string& error) {
    bytes.clear();
    // With the byte order mark left in, a '#' that opens the file would not be the first
    // character, and that comment would be parsed as a row.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<CellValue> values;
    std::string row;
    std::string reason;
    size_t start = 0;
    int line = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view lineText = text.substr(start, end - start);
        start = end + 1;
        ++line;
        if (!lineText.empty() && lineText.back() == '\r') lineText.remove_suffix(1);
        std::string where = schema.tableName + ".txt line " + std::to_string(line) + ": ";
        if (lineText.empty()) {
            error = where + "empty line (a row needs at least the marker and Id columns; comments start with '#')";
            return false;
        }
        if (lineText.front() == '#') continue;
        if (!ParseTextColumns(schema, lineText, values, reason)) {
            error = where + reason;
            return false;
        }
        row.clear();
        WriteBinaryColumns(schema, values, row);
        // The length has to precede the columns, so the row is built in its own buffer before it
        // goes into bytes.
        Write7BitEncodedInt(bytes, std::int32_t(row.size()));
        bytes.append(row);
    }
    return true;
}

namespace {

bool ReadFile(const fs::path& path, std::string& out, std::string& error) {
    if (engine::Platform::ReadPackagedFile(path.string(), out)) return true;
    error = path.string() + ": cannot open for reading";
    return false;
}

bool WriteFile(const fs::path& path, const std::string& bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing before the test flushes buffered data, so a write that fails late is caught along
    // with a failed open.
    out.close();
    if (!out) {
        error = path.string() + ": cannot write";
        return false;
    }
    return true;
}

}  // namespace

bool CompileTableFile(const std::string& inputPath, const std::string& outputPath, std::string& error) {
    fs::path in(inputPath);
    std::string name = in.stem().string();
    const RowTypeInfo* type = FindRowType(name);
    if (!type) {
        error = inputPath + ": no row class DR" + name + " for table '" + name + "'";
        return false;
    }
    std::string text, bytes;
    if (!ReadFile(in, text, error)) return false;
    if (!CompileTableText(type->schema(), text, bytes, error)) {
        error = inputPath + ": " + error;
        return false;
    }
    return WriteFile(outputPath, bytes, error);
}

bool CompileTableDir(const std::string& inputDir, const std::string& outputDir, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(inputDir, ec)) {
        error = inputDir + ": not a folder";
        return false;
    }
    fs::create_directories(outputDir, ec);
    if (ec) {
        error = outputDir + ": cannot create (" + ec.message() + ")";
        return false;
    }
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(inputDir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") inputs.push_back(entry.path());
    // Directory order is unspecified; sorting makes the order of the combined messages repeatable.
    std::sort(inputs.begin(), inputs.end());
    // The result is taken from error itself, so text left in it by the caller would count as a
    // failure.
    error.clear();
    for (const fs::path& input : inputs) {
        std::string one;
        fs::path output = fs::path(outputDir) / (input.stem().string() + ".bytes");
        if (!CompileTableFile(input.string(), output.string(), one)) error += (error.empty() ? "" : "\n") + one;
    }
    if (inputs.empty()) error = inputDir + ": no .txt tables";
    return error.empty();
}

}  // namespace Marova
