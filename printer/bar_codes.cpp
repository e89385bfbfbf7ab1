#include "printer/bar_codes.h"

#include <zint.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace printer {
namespace {

constexpr std::uint8_t groupSeparator = 0x1D;
constexpr std::uint8_t secondForm = 65;  // GS k 65-71 are 0-6 with a length byte

enum class Kind {
  UpcA,
  UpcE,
  Ean13,
  Ean8,
  Code39,
  Itf,
  Codabar,
  Code93,
  Code128,
  Gs1_128,
  DataBarOmni,
  DataBarTruncated,
  DataBarLimited,
  DataBarExpanded,
  Code128Auto
};

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

// A UPC-A number (number system, 10 digits, maybe the check digit) as the 6 digits of its
// zero-suppressed UPC-E form, when it has one.
std::optional<std::string> upcEDigits(std::string_view a) {
  const std::string_view m = a.substr(1, 5);
  const std::string_view p = a.substr(6, 5);
  if (m[2] <= '2' && m.substr(3) == "00" && p.substr(0, 2) == "00") {
    return std::string{m[0], m[1], p[2], p[3], p[4], m[2]};
  }
  if (m.substr(3) == "00" && p.substr(0, 3) == "000") {
    return std::string{m[0], m[1], m[2], p[3], p[4], '3'};
  }
  if (m[4] == '0' && p.substr(0, 4) == "0000") {
    return std::string{m[0], m[1], m[2], m[3], p[4], '4'};
  }
  if (p.substr(0, 4) == "0000" && p[4] >= '5') return std::string(m) + p[4];
  return std::nullopt;
}

// The digits kinds: with the check digit (`withCheck` digits) it is checked, without
// (`withCheck` - 1) computed.
std::optional<BarCodeRequest> digits(std::string data, std::size_t withCheck, int plain,
                                     int checked, std::string& error) {
  if (!allDigits(data) || (data.size() != withCheck && data.size() + 1 != withCheck)) {
    error =
        "needs " + std::to_string(withCheck - 1) + " or " + std::to_string(withCheck) + " digits";
    return std::nullopt;
  }
  return BarCodeRequest{{.symbology = data.size() == withCheck ? checked : plain}, std::move(data)};
}

std::optional<BarCodeRequest> upcE(std::string data, std::string& error) {
  if (allDigits(data) && (data.size() == 11 || data.size() == 12)) {
    if (data[0] != '0' && data[0] != '1') {
      error = "a UPC-E number system is 0 or 1";
      return std::nullopt;
    }
    const auto suppressed = upcEDigits(data);
    if (!suppressed) {
      error = "this UPC-A number has no UPC-E form";
      return std::nullopt;
    }
    data = data.substr(0, 1) + *suppressed + (data.size() == 12 ? data.substr(11) : "");
  } else if (allDigits(data) && data.size() == 6) {
    data = "0" + data;
  }
  return digits(std::move(data), 8, BARCODE_UPCE, BARCODE_UPCE_CHK, error);
}

// CODE39 prints its start and stop characters itself.
std::string withoutStartStop(std::string data) {
  if (data.size() >= 2 && data.front() == '*' && data.back() == '*') {
    data = data.substr(1, data.size() - 2);
  }
  return data;
}

// The digits of an application identifier: by its first two digits.
std::size_t aiLength(std::string_view at) {
  constexpr std::array threeDigits = {"23", "24", "25", "40", "41", "42"};
  constexpr std::array fourDigits = {"31", "32", "33", "34", "35", "36", "39",
                                     "70", "71", "72", "80", "81", "82"};
  const std::string_view two = at.substr(0, 2);
  if (std::find(threeDigits.begin(), threeDigits.end(), two) != threeDigits.end()) return 3;
  if (std::find(fourDigits.begin(), fourDigits.end(), two) != fourDigits.end()) return 4;
  return 2;
}

// The data length of the application identifiers of a fixed length; 0 for the others, which
// end at a separator.
std::size_t aiDataLength(std::string_view ai) {
  const int two = (ai[0] - '0') * 10 + (ai[1] - '0');
  if (two == 0) return 18;
  if (two >= 1 && two <= 3) return 14;
  if (two == 4) return 16;
  if (two >= 11 && two <= 19) return 6;
  if (two == 20) return 2;
  if (two >= 31 && two <= 36) return 6;
  if (two == 41) return 13;
  return 0;
}

// GS1 data as element strings separated by FNC1 (GS), as "[AI]data..." for the library.
std::optional<std::string> bracketedGs1(std::string_view data, std::string& error) {
  std::string out;
  while (!data.empty()) {
    if (data.front() == static_cast<char>(groupSeparator)) {
      data.remove_prefix(1);
      continue;
    }
    const std::size_t length = aiLength(data);
    if (data.size() <= length || !allDigits(data.substr(0, length))) {
      error = "GS1 data must begin each element with its application identifier";
      return std::nullopt;
    }
    const std::string_view ai = data.substr(0, length);
    data.remove_prefix(length);
    const std::size_t fixed = aiDataLength(ai);
    const std::size_t end =
        fixed > 0 ? std::min(fixed, data.size())
                  : std::min(data.find(static_cast<char>(groupSeparator)), data.size());
    out += "[" + std::string(ai) + "]" + std::string(data.substr(0, end));
    data.remove_prefix(end);
  }
  return out;
}

// GS1 data either with its identifiers in parentheses, "(01)09501101530003", or as FNC1
// ({1) separated element strings.
std::optional<BarCodeRequest> gs1(std::string_view data, int symbology, std::string& error) {
  std::string plain;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data.substr(i, 2) == "{1") {
      plain += static_cast<char>(groupSeparator);
      ++i;
    } else if (data[i] != ' ') {
      plain += data[i];
    }
  }
  const int mode = GS1_MODE | GS1NOCHECK_MODE;
  if (plain.find('(') != std::string::npos) {
    std::erase(plain, static_cast<char>(groupSeparator));
    return BarCodeRequest{{.symbology = symbology, .inputMode = mode | GS1PARENS_MODE}, plain};
  }
  auto bracketed = bracketedGs1(plain, error);
  if (!bracketed) return std::nullopt;
  return BarCodeRequest{{.symbology = symbology, .inputMode = mode}, std::move(*bracketed)};
}

// CODE128 data with its code set selections ({A, {B, {C), shift ({S) and FNC1-4 ({1-{4), as
// the characters they stand for; the library picks the code sets itself. FNC1 first makes it
// GS1-128; FNC3 first marks it for reader initialisation; FNC4 adds 128 to the next character.
std::optional<BarCodeRequest> code128(std::string_view data, std::string& error) {
  if (data.size() < 2 || data[0] != '{' || data[1] < 'A' || data[1] > 'C') {
    error = "CODE128 data must begin with a code set ({A, {B or {C)";
    return std::nullopt;
  }
  char set = 'B';
  std::string out;
  int outputOptions = 0;
  bool gs1Data = false;
  bool extendNext = false;
  for (std::size_t i = 0; i < data.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(data[i]);
    if (byte == '{' && i + 1 < data.size()) {
      const char code = data[++i];
      if (code >= 'A' && code <= 'C') {
        set = code;
      } else if (code == '1') {
        if (out.empty())
          gs1Data = true;
        else
          out += static_cast<char>(groupSeparator);
      } else if (code == '3' && out.empty()) {
        outputOptions |= READER_INIT;
      } else if (code == '4') {
        extendNext = true;
      } else if (code == '{') {
        out += '{';
      } else if (code != 'S' && code != '2' && code != '3') {
        error = std::string("no such CODE128 code {") + code;
        return std::nullopt;
      }
      continue;
    }
    if (set == 'C') {
      if (byte > 99) {
        error = "code set C takes the values 0-99";
        return std::nullopt;
      }
      out += static_cast<char>('0' + byte / 10);
      out += static_cast<char>('0' + byte % 10);
      continue;
    }
    out += static_cast<char>(extendNext ? byte | 0x80U : byte);
    extendNext = false;
  }
  if (gs1Data) return gs1(out, BARCODE_GS1_128, error);
  return BarCodeRequest{{.symbology = BARCODE_CODE128, .outputOptions = outputOptions}, out};
}

}  // namespace

std::optional<BarCodeRequest> barCodeRequest(std::uint8_t kind, std::span<const std::uint8_t> data,
                                             std::string& error) {
  if (kind > 6 && (kind < secondForm || kind > 79)) {
    error = "no such bar code kind";
    return std::nullopt;
  }
  const auto which = static_cast<Kind>(kind >= secondForm ? kind - secondForm : kind);
  std::string text(data.begin(), data.end());
  switch (which) {
    case Kind::UpcA:
      return digits(std::move(text), 12, BARCODE_UPCA, BARCODE_UPCA_CHK, error);
    case Kind::UpcE:
      return upcE(std::move(text), error);
    case Kind::Ean13:
      return digits(std::move(text), 13, BARCODE_EANX, BARCODE_EANX_CHK, error);
    case Kind::Ean8:
      return digits(std::move(text), 8, BARCODE_EANX, BARCODE_EANX_CHK, error);
    case Kind::Code39:
      return BarCodeRequest{{.symbology = BARCODE_CODE39}, withoutStartStop(text), true};
    case Kind::Itf:
      if (!allDigits(text) || text.size() % 2 != 0) {
        error = "ITF needs an even number of digits";
        return std::nullopt;
      }
      return BarCodeRequest{{.symbology = BARCODE_C25INTER}, text, true};
    case Kind::Codabar:
      return BarCodeRequest{{.symbology = BARCODE_CODABAR}, text, true};
    case Kind::Code93:
      return BarCodeRequest{{.symbology = BARCODE_CODE93}, text};
    case Kind::Code128:
      return code128(text, error);
    case Kind::Gs1_128:
      return gs1(text, BARCODE_GS1_128, error);
    case Kind::DataBarOmni:
    case Kind::DataBarTruncated:
      return BarCodeRequest{{.symbology = BARCODE_DBAR_OMN}, text};
    case Kind::DataBarLimited:
      return BarCodeRequest{{.symbology = BARCODE_DBAR_LTD}, text};
    case Kind::DataBarExpanded:
      return gs1(text, BARCODE_DBAR_EXP, error);
    case Kind::Code128Auto:
      return BarCodeRequest{{.symbology = BARCODE_CODE128}, text};
  }
  return std::nullopt;
}

}  // namespace printer
