/*
 * Measures, splits and shortens UTF-8 text for display, and holds the function that receives
 * clipboard text. Measuring and shortening walk the text through one decoder, so both agree on
 * where a character starts and how wide it is. Shortening measures first and splits only a text
 * that is too wide. The clipboard sink is one object for the whole process, to be set before a
 * copy can have an effect.
 */
#include "imagefile/text_helpers.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace nivora {
namespace {

// Length in bytes of the character at `pos` and its code point. A byte that does not start
// a well-formed sequence is one character of its own, so no text is ever cut mid-byte.
std::size_t DecodeAt(std::string_view s, std::size_t pos, char32_t& cp) {
    // Needs pos < s.size(). Each path returns at least 1, which is what lets the callers' loops
    // end.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    std::size_t len = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        value = b0 & 0x1F;
        // The smallest code point that needs this length; a lower value is an overlong form. C0 80
        // decodes to 0, below 0x80, and is rejected at the check after the loop.
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        value = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        value = b0 & 0x07;
        minimum = 0x10000;
    } else {
        cp = 0xFFFD;
        return 1;
    }
    // The text ends inside the sequence. Taking one byte keeps the continuation loop from reading
    // past the end.
    if (pos + len > s.size()) {
        cp = 0xFFFD;
        return 1;
    }
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            cp = 0xFFFD;
            return 1;
        }
        // Each continuation byte adds six bits: E2 82 AC gives 2, then 130, then 8,364, which is
        // U+20AC.
        value = (value << 6) | (b & 0x3F);
    }
    // Rejects overlong forms, values above the Unicode limit and UTF-16 surrogates, none of which
    // are valid UTF-8.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        cp = 0xFFFD;
        return 1;
    }
    cp = value;
    return len;
}

struct Piece {
    std::size_t offset;
    std::size_t length;
    int width;
};

std::vector<Piece> SplitCharacters(std::string_view text) {
    std::vector<Piece> pieces;
    // Each character takes at least one byte, so the byte count is an upper bound and the vector
    // does not reallocate.
    pieces.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        const std::size_t len = DecodeAt(text, pos, cp);
        pieces.push_back({pos, len, CharacterWidth(cp)});
        pos += len;
    }
    return pieces;
}

ClipboardSink& InstalledClipboard() {
    // Created empty on first use, so it is ready even if called while other static objects are
    // being set up.
    static ClipboardSink sink;
    return sink;
}

}  // namespace

std::string FileNameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return std::string(path);
    // A path ending in a slash gives an empty name: "a/b/" yields "".
    return std::string(path.substr(slash + 1));
}

int CharacterWidth(char32_t c) {
    const bool wide = (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF60) ||
                      (c >= 0xFFE0 && c <= 0xFFE6);
    return wide ? 2 : 1;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t n = 0;
    for (const unsigned char c : text) {
        // Counts the bytes that are not continuation bytes, one for each character of well-formed
        // text, without decoding: C3 A9 counts once.
        if ((c & 0xC0) != 0x80) ++n;
    }
    return n;
}

int DisplayWidth(std::string_view text) {
    int width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        pos += DecodeAt(text, pos, cp);
        width += CharacterWidth(cp);
    }
    return width;
}

std::string ShortenForDisplay(int maxWidth, std::string_view text) {
    if (DisplayWidth(text) <= maxWidth) return std::string(text);
    const std::vector<Piece> pieces = SplitCharacters(text);

    std::size_t headChars = pieces.size() < 5 ? pieces.size() : 5;
    std::size_t headBytes =
        headChars == 0 ? 0 : pieces[headChars - 1].offset + pieces[headChars - 1].length;
    std::string head(text.substr(0, headBytes));
    head += ".....";
    // Can be negative for a small maxWidth; the loop below then stops after one character, so the
    // tail still holds the last one.
    const int budget = maxWidth - DisplayWidth(head);

    // The tail grows from the end; the character that makes it too wide stays in it.
    std::size_t tailStart = text.size();
    int tailWidth = 0;
    for (std::size_t i = pieces.size(); i-- > 0;) {
        tailStart = pieces[i].offset;
        tailWidth += pieces[i].width;
        // Tested after the character is added. For 30 narrow letters and maxWidth 20, the head
        // takes 10 columns, the budget is 10 and the tail stops at 11, giving 21 columns.
        if (tailWidth > budget) break;
    }
    return head + std::string(text.substr(tailStart));
}

void SetClipboardSink(ClipboardSink sink) { InstalledClipboard() = std::move(sink); }

void CopyTextToClipboard(const std::string& text) {
    // Calling an empty std::function would throw, so the sink is tested first.
    if (InstalledClipboard()) InstalledClipboard()(text);
}

std::string GroupedThousands(std::uint64_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one before
        // index 1 and index 4. The test for i != 0 prevents a leading comma in 460800.
        if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace nivora
