/*
 * Builds one-line JSON objects by appending to a string. Each field method first calls Key, which
 * puts a comma before every field but the first, then adds its value and returns the object so
 * that calls chain; Close supplies the braces. Keys and text go through JsonString, while Raw is
 * copied unescaped.
 */
#include "cli/cli_json.h"

#include <charconv>
#include <cstdio>

namespace nivora::cli {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // escaped as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string ErrorText(const std::string& lines) {
    return !lines.empty() && lines.back() == '\n' ? lines.substr(0, lines.size() - 1) : lines;
}

void JsonObject::Key(const char* key) {
    if (!body_.empty()) body_ += ",";
    body_ += JsonString(key);
    body_ += ":";
}

JsonObject& JsonObject::Text(const char* key, const std::string& value) {
    Key(key);
    body_ += JsonString(value);
    return *this;
}

JsonObject& JsonObject::Number(const char* key, std::uint64_t value) {
    Key(key);
    body_ += std::to_string(value);
    return *this;
}

JsonObject& JsonObject::Real(const char* key, double value) {
    Key(key);
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    body_.append(text, ec == std::errc() ? end : text);
    return *this;
}

JsonObject& JsonObject::Raw(const char* key, const std::string& value) {
    Key(key);
    body_ += value;
    return *this;
}

}  // namespace nivora::cli
