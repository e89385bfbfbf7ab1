#pragma once
// Stand-ins for the class library objects that host and driver pass each other by pointer:
// strings, string arrays and typed arrays. Header-only templates on the character type, so a
// host can serve both driver builds. Narrow strings are code-page-936 aware (text_chars.h).

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/text_chars.h"

namespace platform {

template <class Ch>
class CStringT {
 public:
  using View = std::basic_string_view<Ch>;
  using Std = std::basic_string<Ch>;

  // The conversions marked NOLINT are implicit, as the class library's own string's are.
  CStringT() = default;
  CStringT(const Ch* s) : s_(s ? s : empty()) {}  // NOLINT(google-explicit-constructor)
  CStringT(const Ch* s, int length) : s_(s, static_cast<std::size_t>(length < 0 ? 0 : length)) {}
  CStringT(View v) : s_(v) {}            // NOLINT(google-explicit-constructor)
  CStringT(Std s) : s_(std::move(s)) {}  // NOLINT(google-explicit-constructor)

  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  const Ch* GetString() const { return s_.c_str(); }
  Ch GetAt(int i) const { return s_[static_cast<std::size_t>(i)]; }
  Ch operator[](int i) const { return GetAt(i); }
  View view() const { return s_; }
  const Std& str() const { return s_; }
  Std& str() { return s_; }
  operator View() const { return s_; }  // NOLINT(google-explicit-constructor)

  CStringT& operator+=(View v) {
    s_.append(v);
    return *this;
  }
  CStringT& operator+=(Ch c) {
    s_.push_back(c);
    return *this;
  }
  friend CStringT operator+(CStringT a, View b) { return a += b; }
  friend bool operator==(const CStringT& a, const CStringT& b) { return a.s_ == b.s_; }
  friend bool operator==(const CStringT& a, View b) { return View(a.s_) == b; }

  CStringT& TrimLeft() {
    std::size_t i = 0;
    while (i < s_.size() && isSpaceChar(s_[i])) ++i;
    s_.erase(0, i);
    return *this;
  }
  // Walks characters from the front, so the trail byte of a pair is never taken for a blank.
  CStringT& TrimRight() {
    std::size_t keep = 0;
    for (std::size_t i = 0; i < s_.size();) {
      const std::size_t len = TextChars<Ch>::charLength(s_, i);
      i += len;
      if (len == 2 || !isSpaceChar(s_[i - 1])) keep = i;
    }
    s_.resize(keep);
    return *this;
  }
  CStringT& Trim() { return TrimRight().TrimLeft(); }

  // Upper case of the single-byte letters; a double-byte character is left whole.
  CStringT& MakeUpper() {
    for (std::size_t i = 0; i < s_.size();) {
      const std::size_t len = TextChars<Ch>::charLength(s_, i);
      if (len == 1) s_[i] = toUpperChar(s_[i]);
      i += len;
    }
    return *this;
  }

  // Position of the first occurrence at or after `start`, on a character boundary; -1 if none.
  int Find(View sub, int start = 0) const {
    if (start < 0) start = 0;
    const std::size_t pos = findOnBoundary<Ch>(s_, sub, static_cast<std::size_t>(start));
    return pos == View::npos ? -1 : static_cast<int>(pos);
  }
  int Find(Ch c, int start = 0) const { return Find(View(&c, 1), start); }

  // Replaces every occurrence, left to right without overlap; returns how many were replaced.
  // Each search starts where the last match ended, a character boundary, so the whole is
  // linear in the text.
  int Replace(View from, View to) {
    if (from.empty()) return 0;
    int count = 0;
    Std out;
    std::size_t done = 0;
    for (std::size_t pos = findFromBoundary<Ch>(s_, from, 0); pos != View::npos;
         pos = findFromBoundary<Ch>(s_, from, done)) {
      out.append(s_, done, pos - done).append(to);
      done = pos + from.size();
      ++count;
    }
    if (count > 0) s_ = out.append(s_, done, Std::npos);
    return count;
  }

  // Removes every character equal to `c` (never a trail byte); returns how many were removed.
  int Remove(Ch c) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < s_.size();) {
      const std::size_t len = TextChars<Ch>::charLength(s_, r);
      if (!(len == 1 && s_[r] == c)) {
        for (std::size_t k = 0; k < len; ++k) s_[w++] = s_[r + k];
      }
      r += len;
    }
    const int removed = static_cast<int>(s_.size() - w);
    s_.resize(w);
    return removed;
  }

  CStringT Left(int n) const { return Mid(0, n); }
  CStringT Right(int n) const {
    const int len = GetLength();
    if (n <= 0) return {};
    return n >= len ? *this : Mid(len - n, n);
  }
  CStringT Mid(int first) const { return Mid(first, GetLength()); }
  CStringT Mid(int first, int count) const {
    const int len = GetLength();
    if (first < 0) first = 0;
    if (first >= len || count <= 0) return {};
    if (count > len - first) count = len - first;
    return CStringT(s_.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
  }

  int CompareNoCase(View other) const { return compareNoCase<Ch>(s_, other); }

  // printf-style formatting of numbers (the format itself is plain ASCII in both builds).
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string narrow(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(narrow.data(), narrow.size() + 1, format, args);
    va_end(args);
    s_.assign(narrow.begin(), narrow.end());
  }

 private:
  static const Ch* empty() {
    static const Ch none[1] = {};
    return none;
  }
  Std s_;
};

// Growable array of strings; new elements are empty.
template <class Ch>
class CStringArrayT {
 public:
  int GetSize() const { return static_cast<int>(items_.size()); }
  int GetCount() const { return GetSize(); }
  void SetSize(int n) { items_.resize(n < 0 ? 0 : static_cast<std::size_t>(n)); }
  void RemoveAll() { items_.clear(); }
  const CStringT<Ch>& GetAt(int i) const { return items_[static_cast<std::size_t>(i)]; }
  CStringT<Ch>& ElementAt(int i) { return items_[static_cast<std::size_t>(i)]; }
  const CStringT<Ch>& operator[](int i) const { return GetAt(i); }
  CStringT<Ch>& operator[](int i) { return ElementAt(i); }
  void SetAt(int i, CStringT<Ch> s) { items_[static_cast<std::size_t>(i)] = std::move(s); }
  // Sets element i, growing the array first when i is at or past its end.
  void SetAtGrow(int i, CStringT<Ch> s) {
    if (i < 0) return;
    if (static_cast<std::size_t>(i) >= items_.size())
      items_.resize(static_cast<std::size_t>(i) + 1);
    SetAt(i, std::move(s));
  }
  int Add(CStringT<Ch> s) {
    items_.push_back(std::move(s));
    return GetSize() - 1;
  }

 private:
  std::vector<CStringT<Ch>> items_;
};

// Typed array of plain values; new elements are zero.
template <class T>
class CTypedArray {
 public:
  int GetSize() const { return static_cast<int>(items_.size()); }
  int GetCount() const { return GetSize(); }
  void SetSize(int n) { items_.resize(n < 0 ? 0 : static_cast<std::size_t>(n), T{}); }
  void RemoveAll() { items_.clear(); }
  T GetAt(int i) const { return items_[static_cast<std::size_t>(i)]; }
  void SetAt(int i, T v) { items_[static_cast<std::size_t>(i)] = v; }
  T& operator[](int i) { return items_[static_cast<std::size_t>(i)]; }
  T operator[](int i) const { return GetAt(i); }
  T* GetData() { return items_.data(); }
  const T* GetData() const { return items_.data(); }
  int Add(T v) {
    items_.push_back(v);
    return GetSize() - 1;
  }

 private:
  std::vector<T> items_;
};

using CByteArray = CTypedArray<std::uint8_t>;
using CInt32Array = CTypedArray<std::int32_t>;
using CDoubleArray = CTypedArray<double>;

}  // namespace platform
