/*
 * Supplies the default parsers, which reject the row, and the per-thread slot that carries a
 * failure reason from a parser to the table. A row class overrides the forms it supports.
 */
#include "framework/datatable/DataRowBase.h"

namespace framework {

namespace {
// One per thread, so parallel parses don't mix their reasons.
thread_local std::string tParseError;
}

bool DataRowBase::ParseDataRow(std::string_view text, void* userData) {
    return Fail("this row class has no text form");
}

bool DataRowBase::ParseDataRow(const std::uint8_t* bytes, std::size_t start, std::size_t length, void* userData) {
    return Fail("this row class has no binary form");
}

const std::string& DataRowBase::LastParseError() {
    return tParseError;
}
void DataRowBase::ClearParseError() {
    tParseError.clear();
}

// Replaces any earlier reason, so the latest failure is the one reported.
bool DataRowBase::Fail(std::string_view reason) {
    tParseError.assign(reason);
    return false;
}

}  // namespace framework
