#pragma once
// Small text operations shared by the windows: file names out of paths, display columns,
// shortening for captions and labels, and the clipboard. Texts are UTF-8; a "character" is
// a code point (a byte that is not valid UTF-8 counts as one narrow character).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace nivora {

// Widths used by the callers.
inline constexpr int kPathBoxWidth = 45;
inline constexpr int kImportMessageNameWidth = 38;
inline constexpr int kCaptionNameWidth = 50;

// Characters (code points) of a UTF-8 text; the path limits count these.
std::size_t CodePointCount(std::string_view text);

// The characters after the last "/" (the whole text when there is none).
std::string FileNameOf(std::string_view path);

// A count of any size with a comma between groups of three digits: "460,800".
std::string GroupedThousands(std::uint64_t n);

// 2 columns for U+3000..U+9FFF, U+FF01..U+FF60 and U+FFE0..U+FFE6, 1 for anything else.
int CharacterWidth(char32_t c);
int DisplayWidth(std::string_view text);

// The text unchanged when it fits in maxWidth columns; otherwise its first 5 characters,
// "....." and as many of its last characters as fit the rest, plus the one that overflowed
// (so a shortened text is one or two columns wider than maxWidth).
std::string ShortenForDisplay(int maxWidth, std::string_view text);

// Where CopyTextToClipboard puts its text; the platform layer installs the real clipboard.
// With no sink installed the copy does nothing, as a clipboard that cannot be opened.
using ClipboardSink = std::function<void(const std::string& text)>;
void SetClipboardSink(ClipboardSink sink);

// Puts the text on the clipboard as Unicode plain text; nothing is reported.
void CopyTextToClipboard(const std::string& text);

}  // namespace nivora
