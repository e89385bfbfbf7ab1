#include "platform/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {
namespace {

// One conversion descriptor per call: iconv keeps shift state, and calls may come from any thread.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts what it can of the input, `outPerIn` output bytes at most per input byte. Returns
  // false when the input does not convert at `in`. The output grows as the conversion goes, from
  // a small room doubled each time it fills, so a text with a bad character every few bytes
  // costs no more than one without.
  bool convert(const char*& in, std::size_t& inLeft, std::vector<char>& out, std::size_t outPerIn) {
    std::size_t room = 256;
    for (;;) {
      const std::size_t start = out.size();
      out.resize(start + std::min(room, inLeft * outPerIn + 16));
      room *= 2;
      char* dst = out.data() + start;
      std::size_t dstLeft = out.size() - start;
      char* src = const_cast<char*>(in);
      const std::size_t rc = iconv(cd_, &src, &inLeft, &dst, &dstLeft);
      out.resize(out.size() - dstLeft);
      in = src;
      if (rc != static_cast<std::size_t>(-1)) return true;
      if (errno != E2BIG) return false;
    }
  }

 private:
  iconv_t cd_;
};

char16_t unitAt(const char* p) {
  return static_cast<char16_t>(static_cast<unsigned char>(p[0]) |
                               (static_cast<unsigned char>(p[1]) << 8));
}
bool isHighSurrogate(const char* p) { return unitAt(p) >= 0xD800 && unitAt(p) <= 0xDBFF; }
bool isLowSurrogate(const char* p) { return unitAt(p) >= 0xDC00 && unitAt(p) <= 0xDFFF; }

}  // namespace

std::string utf16ToCp936(std::u16string_view text) {
  Converter conv("CP936", "UTF-16LE");
  std::string result;
  if (!conv.valid()) return result;
  std::vector<char> out;
  out.reserve(text.size() * 2);
  const char* in = reinterpret_cast<const char*>(text.data());
  std::size_t inLeft = text.size() * sizeof(char16_t);
  while (inLeft > 0) {
    // Two UTF-16 bytes never make more than two code page 936 bytes.
    if (conv.convert(in, inLeft, out, 1)) break;
    // A character code page 936 cannot hold (or a lone surrogate) becomes the default character.
    out.push_back('?');
    // A surrogate pair is one character; a lone surrogate costs only itself.
    const std::size_t skip = isHighSurrogate(in) && inLeft >= 4 && isLowSurrogate(in + 2) ? 4 : 2;
    in += skip;
    inLeft -= skip;
  }
  result.assign(out.begin(), out.end());
  return result;
}

std::u16string cp936ToUtf16(std::string_view text) {
  Converter conv("UTF-16LE", "CP936");
  std::u16string result;
  if (!conv.valid()) return result;
  std::vector<char> out;
  out.reserve(text.size() * 2);
  const char* in = text.data();
  std::size_t inLeft = text.size();
  while (inLeft > 0) {
    // A code page 936 byte never makes more than one UTF-16 unit.
    if (conv.convert(in, inLeft, out, 2)) break;
    // U+FFFD for a byte that starts no character (or a lead byte without its trail byte).
    out.push_back(static_cast<char>(0xFD));
    out.push_back(static_cast<char>(0xFF));
    ++in;
    --inLeft;
  }
  result.resize(out.size() / 2);
  if (!result.empty()) std::memcpy(result.data(), out.data(), result.size() * 2);
  return result;
}

}  // namespace platform
