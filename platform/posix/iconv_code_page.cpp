#include "platform/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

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
  // NOLINTNEXTLINE(performance-no-int-to-ptr): (iconv_t)-1 is iconv_open's failure value
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts `in` block by block through a scratch block of its own, handing each block's
  // output to `sink`, and calls `bad` wherever the input does not convert (with `in` there; it
  // steps past the fault). The result is only ever appended to: no room is filled ahead of it.
  template <class Sink, class Bad>
  void convert(const char* in, std::size_t inLeft, Sink sink, Bad bad) {
    char scratch[1 << 14];
    while (inLeft > 0) {
      char* src = const_cast<char*>(in);
      char* dst = scratch;
      std::size_t dstLeft = sizeof scratch;
      const std::size_t rc = iconv(cd_, &src, &inLeft, &dst, &dstLeft);
      in = src;
      sink(scratch, sizeof scratch - dstLeft);
      if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) bad(in, inLeft);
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
  // Room for the most it can make (two bytes a unit), which costs no memory until written.
  result.reserve(text.size() * 2);
  const auto append = [&](const char* block, std::size_t n) { result.append(block, n); };
  conv.convert(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t), append,
               [&](const char*& in, std::size_t& inLeft) {
                 // A character code page 936 cannot hold (or a lone surrogate) becomes the
                 // default character; a surrogate pair is one character.
                 append("?", 1);
                 const std::size_t skip =
                     isHighSurrogate(in) && inLeft >= 4 && isLowSurrogate(in + 2) ? 4 : 2;
                 in += skip;
                 inLeft -= skip;
               });
  return result;
}

std::u16string cp936ToUtf16(std::string_view text) {
  Converter conv("UTF-16LE", "CP936");
  std::u16string result;
  if (!conv.valid()) return result;
  // Room for the most it can make (a unit a byte).
  result.reserve(text.size());
  const auto append = [&](const char* block, std::size_t n) {
    // The converter makes whole UTF-16 units, never half of one.
    const std::size_t start = result.size();
    result.resize(start + n / 2);
    std::copy(block, block + n, reinterpret_cast<char*>(result.data() + start));
  };
  conv.convert(text.data(), text.size(), append, [&](const char*& in, std::size_t& inLeft) {
    // U+FFFD for a byte that starts no character (or a lead byte without its trail byte).
    append("\xFD\xFF", 2);
    ++in;
    --inLeft;
  });
  return result;
}

}  // namespace platform
