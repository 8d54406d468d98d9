#include "platform/terminal_text.h"

#include <cstdint>
#include <cstdio>

namespace {

// At most this many bytes of the quoted form go into the line.
constexpr size_t kShownBytes = 64;

// Length of the UTF-8 sequence at the start of text when it is a whole one for a printable
// character; 0 for a stray byte, a cut or overlong sequence, or a control character of the
// upper half (U+0080 to U+009F, which some terminals obey).
size_t printableSequence(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || text.size() < length) return 0;
    uint32_t point = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        point = point << 6 | (next & 0x3F);
    }
    const uint32_t least[] = {0, 0, 0xA0, 0x800, 0x10000};
    if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return length;
}

} // namespace

std::string quotedForTerminal(std::string_view text) {
    std::string shown;
    size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        std::string piece;
        size_t used = 1;
        if (byte == '\n') piece = "\\n";
        else if (byte == '\t') piece = "\\t";
        else if (byte == '\r') piece = "\\r";
        else if (byte == '\'' || byte == '\\') piece = std::string("\\") + static_cast<char>(byte);
        else if (byte >= 0x20 && byte < 0x7F) piece = std::string(1, static_cast<char>(byte));
        else if (const size_t length = byte >= 0x80 ? printableSequence(text.substr(at)) : 0; length > 0) {
            piece = std::string(text.substr(at, length));
            used = length;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            piece = escape;
        }
        if (shown.size() + piece.size() > kShownBytes) break;
        shown += piece;
        at += used;
    }
    if (at == text.size()) return "'" + shown + "'";
    return "'" + shown + "'... (" + std::to_string(text.size()) + " bytes in all)";
}
