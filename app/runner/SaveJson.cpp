/*
 * Converts between a list of typed save entries and one JSON object. On export a string that holds
 * an object or array is written as nested JSON; on import such a value is turned back into a
 * string. Number types survive through their spelling: a float is printed as 2.0 and read back as
 * Float, while 2 is read as Int. Import fills a local list and hands it over only when the whole
 * text was accepted.
 */
#include "app/runner/SaveJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace marova::app {
namespace {
// A stored string is embedded when it is exactly one JSON object or array.
bool ParseEmbedded(const std::string& s, rapidjson::Document& doc) {
    // The first character decides before any parsing. A stored string such as 12 or true is valid
    // JSON too, but embedded it would come back as an Int or Bool.
    size_t i = s.find_first_not_of(" \t\r\n");
    if (i == std::string::npos || (s[i] != '{' && s[i] != '[')) return false;
    doc.Parse(s.c_str(), s.size());
    // Text after the closing bracket is a parse error, so such a string is written as a plain one.
    return !doc.HasParseError() && (doc.IsObject() || doc.IsArray());
}
}  // namespace

std::string SaveEntriesToJson(const std::vector<SaveEntry>& entries) {
    rapidjson::StringBuffer sb;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(sb);
    w.StartObject();
    for (const auto& e : entries) {
        // Passing the length keeps a key with a zero character whole.
        w.Key(e.key.c_str(), static_cast<rapidjson::SizeType>(e.key.size()));
        switch (e.type) {
            case SaveEntry::Type::Bool: w.Bool(e.b); break;
            case SaveEntry::Type::Int: w.Int64(e.i); break;
            case SaveEntry::Type::Float: w.Double(e.f); break;  // always printed with "." or an exponent
            case SaveEntry::Type::String: {
                rapidjson::Document doc;
                // Accept replays the parsed value into the same writer, so it is indented with the
                // rest.
                if (ParseEmbedded(e.s, doc))
                    doc.Accept(w);
                else
                    w.String(e.s.c_str(), static_cast<rapidjson::SizeType>(e.s.size()));
                break;
            }
        }
    }
    w.EndObject();
    return std::string(sb.GetString(), sb.GetSize()) + "\n";
}

bool SaveEntriesFromJson(const std::string& text, std::vector<SaveEntry>& out, std::string& error) {
    rapidjson::Document doc;
    // The default number parsing may be off in the last bits; full precision restores the nearest
    // double.
    doc.Parse<rapidjson::kParseFullPrecisionFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) {
        error = "offset " + std::to_string(doc.GetErrorOffset()) + ": " + rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsObject()) {
        error = "expected one JSON object of keys and values";
        return false;
    }
    std::vector<SaveEntry> entries;
    // Repeated keys are not merged: each one becomes an entry, in text order.
    for (auto& m : doc.GetObject()) {
        SaveEntry e;
        e.key.assign(m.name.GetString(), m.name.GetStringLength());
        const auto& v = m.value;
        if (v.IsBool()) {
            e.type = SaveEntry::Type::Bool;
            e.b = v.GetBool();
        } else if (v.IsInt64()) {
            e.type = SaveEntry::Type::Int;
            e.i = v.GetInt64();
        } else if (v.IsNumber()) {  // written with "." or an exponent
            e.type = SaveEntry::Type::Float;
            e.f = v.GetDouble();
        } else if (v.IsString()) {
            e.type = SaveEntry::Type::String;
            e.s.assign(v.GetString(), v.GetStringLength());
        } else if (v.IsObject() || v.IsArray()) {
            e.type = SaveEntry::Type::String;
            rapidjson::StringBuffer sb;
            // The compact writer drops the layout, so an indented object is stored without spaces
            // or line breaks.
            rapidjson::Writer<rapidjson::StringBuffer> w(sb);
            v.Accept(w);
            e.s.assign(sb.GetString(), sb.GetSize());
        } else {
            // Only null is left here, and a single one rejects the whole import.
            error = "key " + e.key + ": null has no stored type";
            return false;
        }
        entries.push_back(std::move(e));
    }
    out = std::move(entries);
    return true;
}

}  // namespace marova::app
