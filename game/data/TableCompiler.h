#pragma once
// Turns a table's text form ("<Name>.txt") into the binary form the game loads ("<Name>.bytes"),
// through the row class's own column list. Used by the tablec tool at build time.
#include <string>
#include <string_view>

#include "game/data/DataRow.h"

namespace Marova {

// Text rules: UTF-8, one row per line, "#" lines are comments, an empty line is an error (the
// line break at the end of the file ends the last row, it does not start an empty one).
// On failure `error` names the table, the line and the column.
bool CompileTableText(const TableSchema& schema, std::string_view text, std::string& bytes, std::string& error);

// The table name is the file's stem; it must name a row class.
bool CompileTableFile(const std::string& inputPath, const std::string& outputPath, std::string& error);

// Every "*.txt" of `inputDir` into "<outputDir>/<Name>.bytes" (the folder is created). Keeps going
// after a bad table so one run reports them all; false when any failed.
bool CompileTableDir(const std::string& inputDir, const std::string& outputDir, std::string& error);

}  // namespace Marova
