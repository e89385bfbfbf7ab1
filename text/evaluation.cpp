#include "text/evaluation.h"

#include <string>

#include "platform/number_scan.h"
#include "text/host_data.h"

namespace pq207 {
namespace {

bool isNumberChar(TChar c) { return (c >= TChar('0') && c <= TChar('9')) || c == TChar('.'); }

// The literal rule: the longest leading run of digits and points, scanned as "%f" scans it.
float literalNumber(TextView argument) {
  std::string run;
  bool point = false;
  for (const TChar c : argument) {
    if (!isNumberChar(c)) break;
    if (c == TChar('.')) {
      if (point) break;  // "%f" stops at the second point
      point = true;
    }
    run.push_back(static_cast<char>(c));
  }
  if (run.find_first_of("0123456789") == std::string::npos) return 0.0f;  // "" or "."
  // Too large for a 32-bit real becomes infinity, too small becomes 0, as the runtime rounds.
  return platform::decimalToFloat(run);
}

}  // namespace

// The host receives 0 or an empty text as the starting value of the object it is asked for.
std::optional<float> evalNumber(const CString& argument) {
  switch (hostGetDataType(argument)) {
    case IntegerObject: {
      std::int32_t value = 0;
      hostGetValue(argument, value);
      return static_cast<float>(value);
    }
    case RealObject: {
      float value = 0.0f;
      hostGetValue(argument, value);
      return value;
    }
    case TextObject:
      return std::nullopt;
    default:
      return literalNumber(argument.view());
  }
}

std::optional<CString> evalText(const CString& argument) {
  switch (hostGetDataType(argument)) {
    case IntegerObject:
    case RealObject:
      return std::nullopt;
    case TextObject: {
      CString text;
      hostGetValue(argument, text);
      return text;
    }
    default:
      return argument;
  }
}

bool splitFirst(const CString& source, const CString& separator, CString& head, CString& tail) {
  const int at = source.Find(separator.view());
  if (at < 0 || separator.IsEmpty()) return false;
  // Both parts are cut before either is stored: `tail` may be `source`.
  CString first = source.Left(at);
  CString rest = source.Mid(at + separator.GetLength());
  head = std::move(first.Trim());
  tail = std::move(rest.Trim());
  return true;
}

}  // namespace pq207
