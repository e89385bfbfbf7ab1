// Decimal to float, rounded exactly: the decimal number becomes a fraction of two big integers,
// whose quotient gives the float's 24 bits, a rounding bit and whether anything is left over.

#include "platform/number_scan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

// An unsigned integer of any size, 32 bits a word, lowest word first, no high zero words.
class BigUint {
 public:
  explicit BigUint(std::uint32_t value = 0) {
    if (value) words_.push_back(value);
  }

  // this = this * factor + addend
  void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& word : words_) {
      carry += std::uint64_t{word} * factor;
      word = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry) words_.push_back(static_cast<std::uint32_t>(carry));
  }

  BigUint shiftedLeft(int bits) const {
    BigUint result;
    if (words_.empty()) return result;
    const int wordShift = bits / 32, bitShift = bits % 32;
    result.words_.assign(static_cast<std::size_t>(wordShift), 0);
    std::uint32_t carry = 0;
    for (const std::uint32_t word : words_) {
      result.words_.push_back(word << bitShift | carry);
      carry = bitShift ? word >> (32 - bitShift) : 0;
    }
    if (carry) result.words_.push_back(carry);
    return result;
  }

  // this -= other, where other <= this.
  void subtract(const BigUint& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      std::int64_t d = std::int64_t{words_[i]} - borrow;
      if (i < other.words_.size()) d -= other.words_[i];
      borrow = d < 0;
      words_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
    }
    while (!words_.empty() && words_.back() == 0) words_.pop_back();
  }

  int compare(const BigUint& other) const {
    if (words_.size() != other.words_.size()) return words_.size() < other.words_.size() ? -1 : 1;
    for (std::size_t i = words_.size(); i-- > 0;) {
      if (words_[i] != other.words_[i]) return words_[i] < other.words_[i] ? -1 : 1;
    }
    return 0;
  }

  int bitLength() const {
    return words_.empty() ? 0
                          : static_cast<int>(32 * words_.size()) - std::countl_zero(words_.back());
  }

  bool isZero() const { return words_.empty(); }

 private:
  std::vector<std::uint32_t> words_;
};

// floor(numerator / denominator) for a quotient below 2^27; the remainder stays in `numerator`.
std::uint32_t divideSmall(BigUint& numerator, const BigUint& denominator) {
  std::uint32_t quotient = 0;
  for (int bit = 26; bit >= 0; --bit) {
    const BigUint part = denominator.shiftedLeft(bit);
    if (numerator.compare(part) >= 0) {
      numerator.subtract(part);
      quotient |= 1u << bit;
    }
  }
  return quotient;
}

// Every boundary between two floats' roundings has at most 105 significant decimal digits, so
// digits past the 120th only matter as "something more": one nonzero digit stands for them all.
constexpr std::size_t keptDigits = 120;

struct Decimal {
  BigUint significand;
  int exponent = 0;  // value = significand * 10^exponent
  int digits = 0;    // of the significand
};

Decimal parseDecimal(std::string_view text) {
  Decimal d;
  bool point = false, dropped = false;
  for (const char c : text) {
    if (c == '.') {
      point = true;
      continue;
    }
    const auto digit = static_cast<std::uint32_t>(c - '0');
    if (d.digits == 0 && digit == 0) {
      if (point) --d.exponent;  // a leading zero after the point
    } else if (static_cast<std::size_t>(d.digits) < keptDigits) {
      d.significand.multiplyAdd(10, digit);
      ++d.digits;
      if (point) --d.exponent;
    } else {
      dropped = dropped || digit != 0;
      if (!point) ++d.exponent;
    }
  }
  if (dropped) {
    d.significand.multiplyAdd(10, 1);
    ++d.digits;
    --d.exponent;
  }
  return d;
}

BigUint powerOfTen(int exponent) {
  BigUint power(1);
  for (int i = 0; i < exponent; ++i) power.multiplyAdd(10, 0);
  return power;
}

constexpr float infinity = std::bit_cast<float>(0x7F800000u);

// The float of quotient * 2^scale (the quotient 25 bits, or fewer below the normal range): its
// lowest bit decides the rounding, with `more` for a remainder.
float roundToFloat(std::uint32_t quotient, int scale, bool more) {
  std::uint32_t mantissa = quotient >> 1;
  if ((quotient & 1) && (more || (mantissa & 1))) ++mantissa;
  int exponent = scale + 1;  // value = mantissa * 2^exponent
  if (mantissa == 1u << 24) {
    mantissa >>= 1;
    ++exponent;
  }
  if (mantissa < 1u << 23) return std::bit_cast<float>(mantissa);  // subnormal, or 0
  const int biased = exponent + 150;
  if (biased >= 255) return infinity;
  return std::bit_cast<float>(static_cast<std::uint32_t>(biased) << 23 | (mantissa & 0x7FFFFF));
}

}  // namespace

float decimalToFloat(std::string_view digits) {
  const Decimal d = parseDecimal(digits);
  if (d.significand.isZero()) return 0.0f;
  const int magnitude = d.digits + d.exponent;  // 10^(magnitude-1) <= value < 10^magnitude
  if (magnitude > 39) return infinity;          // >= 10^39
  if (magnitude < -45) return 0.0f;             // < 10^-46, below half the smallest float
  BigUint numerator = d.significand;
  for (int i = 0; i < d.exponent; ++i) numerator.multiplyAdd(10, 0);
  const BigUint denominator = powerOfTen(-d.exponent);
  // value / 2^scale lies in [2^24, 2^26) at the first try. The scale goes no lower than -150,
  // where the quotient may be smaller: the float is then subnormal.
  const auto quotientAt = [&](int scale, BigUint& rest) {
    rest = scale < 0 ? numerator.shiftedLeft(-scale) : numerator;
    return divideSmall(rest, scale > 0 ? denominator.shiftedLeft(scale) : denominator);
  };
  int scale = std::max(numerator.bitLength() - denominator.bitLength() - 25, -150);
  BigUint rest;
  std::uint32_t quotient = quotientAt(scale, rest);
  if (quotient >= 1u << 25) quotient = quotientAt(++scale, rest);
  return roundToFloat(quotient, scale, !rest.isZero());
}

}  // namespace platform
