#pragma once
// The few pieces of JSON the --json output needs: one object a line (JSON Lines), fields in
// a fixed order, numbers as they are.

#include <cstdint>
#include <string>

namespace nivora::cli {

// `text` as a JSON string, quotes included. Bytes that are not ASCII pass through unchanged
// (file names are the system's bytes); quotes, backslashes and control characters escaped.
std::string JsonString(const std::string& text);

// The reasons of a refused file as one JSON text: its lines without the last line end.
std::string ErrorText(const std::string& lines);

// Builds {"key": value, ...} one field at a time.
class JsonObject {
  public:
    JsonObject& Text(const char* key, const std::string& value);
    JsonObject& Number(const char* key, std::uint64_t value);
    // A double as the shortest text that reads back as the same value.
    JsonObject& Real(const char* key, double value);
    // value: JSON text already (an object or an array).
    JsonObject& Raw(const char* key, const std::string& value);
    std::string Close() const { return "{" + body_ + "}"; }

  private:
    void Key(const char* key);
    std::string body_;
};

}  // namespace nivora::cli
