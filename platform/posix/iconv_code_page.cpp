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
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts `in` block by block through a scratch block of its own, handing each block's
  // output to `sink`, and calls `bad` wherever the input does not convert (with `in` there; it
  // steps past the fault). A long text is never held in a growing copy: a caller measures with
  // one pass and converts into a result of exactly that size with a second.
  template <class Sink, class Bad>
  void convert(const char* in, std::size_t inLeft, Sink sink, Bad bad) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // from the initial state, on every pass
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
  const auto convert = [&](auto sink) {
    conv.convert(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t), sink,
                 [&](const char*& in, std::size_t& inLeft) {
                   // A character code page 936 cannot hold (or a lone surrogate) becomes the
                   // default character; a surrogate pair is one character.
                   sink("?", 1);
                   const std::size_t skip =
                       isHighSurrogate(in) && inLeft >= 4 && isLowSurrogate(in + 2) ? 4 : 2;
                   in += skip;
                   inLeft -= skip;
                 });
  };
  std::size_t size = 0;
  convert([&](const char*, std::size_t n) { size += n; });
  result.reserve(size);
  convert([&](const char* block, std::size_t n) { result.append(block, n); });
  return result;
}

std::u16string cp936ToUtf16(std::string_view text) {
  Converter conv("UTF-16LE", "CP936");
  std::u16string result;
  if (!conv.valid()) return result;
  const auto convert = [&](auto sink) {
    conv.convert(text.data(), text.size(), sink, [&](const char*& in, std::size_t& inLeft) {
      // U+FFFD for a byte that starts no character (or a lead byte without its trail byte).
      sink("\xFD\xFF", 2);
      ++in;
      --inLeft;
    });
  };
  std::size_t bytes = 0;
  convert([&](const char*, std::size_t n) { bytes += n; });
  result.resize(bytes / 2);
  char* at = reinterpret_cast<char*>(result.data());
  convert([&](const char* block, std::size_t n) { at = std::copy(block, block + n, at); });
  return result;
}

}  // namespace platform
