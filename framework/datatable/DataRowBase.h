#pragma once
// Base of every data row: an Id unique within its table and the two parse forms. A parser fills
// the whole row and returns true, or returns false, best through Fail(reason) so the table's
// error line says why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace framework {

class DataRowBase {
public:
    virtual ~DataRowBase() = default;
    virtual int Id() const = 0;
    // One line of the text form (without its line break).
    virtual bool ParseDataRow(std::string_view text, void* userData);
    // The row's bytes [start, start + length) of the binary form.
    virtual bool ParseDataRow(const std::uint8_t* bytes, std::size_t start, std::size_t length, void* userData);

    // The reason of the last failed parse on this thread (the table loader reads and clears it).
    static const std::string& LastParseError();
    static void ClearParseError();

protected:
    // Records why the row did not parse; returns false so a parser can `return Fail(...)`.
    static bool Fail(std::string_view reason);
};

}  // namespace framework
