/*
 * Splits one tab-separated row into columns and converts them to typed values on request. The
 * constructor stores views into the caller's text, so that text must outlive the reader. A read
 * checks the column through Has, converts it and records a problem through Fail. Since Has refuses
 * to go on after an error, a caller can read a whole row and test Ok() once at the end.
 */
#include "framework/datatable/TextRowReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace framework {

namespace {

// Strips whole runs of quotes and not one matching pair, while quotes inside stay: ""a"b" becomes
// a"b.
std::string_view TrimQuotes(std::string_view s) {
    while (!s.empty() && s.front() == '"') s.remove_prefix(1);
    while (!s.empty() && s.back() == '"') s.remove_suffix(1);
    return s;
}

// Folds only the ASCII letters, so the result does not depend on the locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// N tabs give N + 1 columns. "a", two tabs and "b" give "a", an empty column and "b"; an empty row
// still has one empty column.
TextRowReader::TextRowReader(std::string_view text) {
    size_t start = 0;
    for (;;) {
        size_t tab = text.find('\t', start);
        columns_.push_back(
            TrimQuotes(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start)));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
}

// Keeps the first message only, as later ones would hide the cause. It returns false so that
// callers can return its result directly.
bool TextRowReader::Fail(size_t index, std::string_view reason) {
    if (error_.empty()) error_ = "column " + std::to_string(index) + ": " + std::string(reason);
    return false;
}

bool TextRowReader::Has(size_t index, const char* what) {
    if (!Ok()) return false;
    if (index < columns_.size()) return true;
    return Fail(index, std::string("missing (") + what + " expected, the row has " + std::to_string(columns_.size()) +
                           " columns)");
}

// The whole string must be used up: "12x" fails because parsing stops at 'x', though out may
// already hold 12. A value outside the range of int fails through ec.
bool TextRowReader::ParseInt(std::string_view s, int& out) {
    // Surrounding blanks are tolerated, as a number parser of the tools would.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool TextRowReader::ParseFloat(std::string_view s, float& out) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // std::from_chars also reads "inf" and "nan", which are refused here. Unlike ParseInt, out is
    // written only on success.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Blanks are not trimmed here, so " true" fails, and so does "1".
bool TextRowReader::ParseBool(std::string_view s, bool& out) {
    if (EqualsNoCase(s, "true")) {
        out = true;
        return true;
    }
    if (EqualsNoCase(s, "false")) {
        out = false;
        return true;
    }
    return false;
}

bool TextRowReader::ReadInt(size_t index, int& out) {
    if (!Has(index, "an integer")) return false;
    if (ParseInt(columns_[index], out)) return true;
    return Fail(index, "'" + std::string(columns_[index]) + "' is not an integer");
}

bool TextRowReader::ReadFloat(size_t index, float& out) {
    if (!Has(index, "a number")) return false;
    if (ParseFloat(columns_[index], out)) return true;
    return Fail(index, "'" + std::string(columns_[index]) + "' is not a number");
}

bool TextRowReader::ReadBool(size_t index, bool& out) {
    if (!Has(index, "True or False")) return false;
    if (ParseBool(columns_[index], out)) return true;
    return Fail(index, "'" + std::string(columns_[index]) + "' is not True or False");
}

// An empty column is a valid text; only a missing column or an earlier error fails.
bool TextRowReader::ReadString(size_t index, std::string& out) {
    if (!Has(index, "a text")) return false;
    out.assign(columns_[index]);
    return true;
}

int TextRowReader::Int(size_t index) {
    int v = 0;
    // The result decides and not v, since ParseInt can leave a partial number in v when it fails.
    return ReadInt(index, v) ? v : 0;
}

float TextRowReader::Float(size_t index) {
    float v = 0;
    return ReadFloat(index, v) ? v : 0.0f;
}

// False stands both for a "False" column and for a failure; Ok() tells them apart.
bool TextRowReader::Bool(size_t index) {
    bool v = false;
    return ReadBool(index, v) && v;
}

std::string TextRowReader::String(size_t index) {
    std::string v;
    ReadString(index, v);
    return v;
}

}  // namespace framework
