// Debian's emscripten 3.1.6 ships a C++ library from before std::bit_cast; its compiler has the
// builtin the library function is made of. Included ahead of every file of the browser build.
#pragma once
#include <bit>

namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
} // namespace std
