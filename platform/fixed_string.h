// FixedString: a string of a fixed capacity (at most 255) that
// carries its length and cuts every longer value to its capacity. Positions
// given to At/Set are 1-based, as the program's column counts are.
#pragma once
#include <cstdint>
#include <cstring>

template <int Cap>
struct FixedString {
  static_assert(Cap >= 1 && Cap <= 255, "capacity is one length byte");
  uint8_t len = 0;
  char ch[Cap] = {};

  FixedString() = default;
  FixedString(const char* s) { Assign(s); }  // NOLINT: texts are literals
  template <int C2>
  FixedString(const FixedString<C2>& o) {
    Assign(o.ch, o.len);
  }

  int Length() const { return len; }
  bool Empty() const { return len == 0; }
  static constexpr int Capacity() { return Cap; }
  const char* Data() const { return ch; }

  void Clear() { len = 0; }
  void Assign(const char* s, int n) {
    if (n > Cap) n = Cap;
    if (n < 0) n = 0;
    std::memmove(ch, s, n);
    len = static_cast<uint8_t>(n);
  }
  void Assign(const char* s) { Assign(s, static_cast<int>(std::strlen(s))); }
  template <int C2>
  FixedString& operator=(const FixedString<C2>& o) {
    Assign(o.ch, o.len);
    return *this;
  }
  FixedString& operator=(const char* s) {
    Assign(s);
    return *this;
  }

  void Append(char c) {
    if (len < Cap) ch[len++] = c;
  }
  void Append(const char* s, int n) {
    if (n > Cap - len) n = Cap - len;
    if (n <= 0) return;
    std::memmove(ch + len, s, n);
    len = static_cast<uint8_t>(len + n);
  }
  void Append(const char* s) { Append(s, static_cast<int>(std::strlen(s))); }
  template <int C2>
  void Append(const FixedString<C2>& o) {
    Append(o.ch, o.len);
  }

  char At(int pos) const { return (pos >= 1 && pos <= len) ? ch[pos - 1] : '\0'; }
  void Set(int pos, char c) {
    if (pos >= 1 && pos <= len) ch[pos - 1] = c;
  }
  void Cut(int n) {
    if (n < 0) n = 0;
    if (n < len) len = static_cast<uint8_t>(n);
  }
  // Removes count characters from 1-based position pos.
  void Delete(int pos, int count) {
    if (pos < 1 || pos > len || count <= 0) return;
    if (count > len - pos + 1) count = len - pos + 1;
    std::memmove(ch + pos - 1, ch + pos - 1 + count, len - (pos - 1) - count);
    len = static_cast<uint8_t>(len - count);
  }
  // The characters from 1-based position pos, at most count.
  FixedString Sub(int pos, int count) const {
    FixedString r;
    if (pos < 1) pos = 1;
    if (pos > len || count <= 0) return r;
    if (count > len - pos + 1) count = len - pos + 1;
    r.Assign(ch + pos - 1, count);
    return r;
  }
  // 1-based position of the first c, 0 when there is none.
  int Find(char c) const {
    for (int i = 0; i < len; i++)
      if (ch[i] == c) return i + 1;
    return 0;
  }
  bool StartsWith(const char* s) const {
    int n = static_cast<int>(std::strlen(s));
    return n <= len && std::memcmp(ch, s, n) == 0;
  }
  bool operator==(const char* s) const {
    int n = static_cast<int>(std::strlen(s));
    return n == len && std::memcmp(ch, s, n) == 0;
  }
  template <int C2>
  bool operator==(const FixedString<C2>& o) const {
    return o.len == len && std::memcmp(ch, o.ch, len) == 0;
  }
  // NUL-terminated copy into out (which holds at least Cap + 1 bytes).
  void CopyTo(char* out) const {
    std::memcpy(out, ch, len);
    out[len] = '\0';
  }
};

using Text = FixedString<255>;
