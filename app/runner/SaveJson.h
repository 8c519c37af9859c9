#pragma once
// The mapping between the settings store's typed values and one JSON object (export/import of a save):
// a bool is true/false, an int an integer, a float a number with "." or an exponent, a string that
// holds a JSON object or array (how object values are stored) is embedded as that JSON, any other
// string is a JSON string. Import maps back the same way.
#include <cstdint>
#include <string>
#include <vector>

namespace marova::app {

struct SaveEntry {
    enum class Type { Bool, Int, Float, String } type = Type::String;
    std::string key;
    bool b = false;
    std::int64_t i = 0;
    double f = 0;
    std::string s;
};

std::string SaveEntriesToJson(const std::vector<SaveEntry>& entries);
// False with a message when the text is not one JSON object or a value has no store type (null).
bool SaveEntriesFromJson(const std::string& text, std::vector<SaveEntry>& out, std::string& error);

}  // namespace marova::app
