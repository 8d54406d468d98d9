// FixedText: a record's text of at most N characters; longer texts are cut, never overrun.
#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

template <size_t N>
struct FixedText {
    // The extra byte keeps room for the terminator even when all N characters are used.
    char chars[N + 1] = {};

    FixedText() = default;
    FixedText(std::string_view text) { assign(text); }
    void assign(std::string_view text) {
        // With N = 3, "abcd" is stored as "abc"; the cut is silent.
        size_t length = text.size() < N ? text.size() : N;
        std::memcpy(chars, text.data(), length);
        chars[length] = '\0';
    }
    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    // The length is found by scanning for the terminator, so a text with a zero byte inside reads
    // back only up to that byte.
    std::string_view view() const { return std::string_view(chars); }
    std::string str() const { return std::string(chars); }
    const char* c_str() const { return chars; }
    size_t size() const { return std::strlen(chars); }
    bool empty() const { return chars[0] == '\0'; }
    static constexpr size_t capacity() { return N; }
};

using Text200 = FixedText<200>;
