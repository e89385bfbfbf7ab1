#include "device/constants.h"

#include "device/text_convert.h"

namespace pq207 {

namespace {

template <std::size_t N>
std::array<CString, N> buildTexts(const std::array<std::u16string_view, N>& texts) {
  std::array<CString, N> out;
  for (std::size_t i = 0; i < N; ++i) out[i] = textFromUtf16(texts[i]);
  return out;
}

// Dynamic initialisation of this object is the load step; its destructor runs at unload.
const ConstantTexts loadedTexts{
    textFromUtf16(literal::driverName),        textFromUtf16(literal::driverCategory),
    textFromUtf16(literal::driverFileU),       textFromUtf16(literal::driverFileE),
    textFromUtf16(literal::channelName),       buildTexts(literal::paramNames),
    buildTexts(literal::printerKindTexts),     textFromUtf16(literal::hexPrefix),
    textFromUtf16(literal::keywordSet),        textFromUtf16(literal::keywordPrint),
    textFromUtf16(literal::keywordSaveScreen),
};

}  // namespace

const ConstantTexts& constants() { return loadedTexts; }

}  // namespace pq207
