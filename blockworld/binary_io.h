#pragma once
// Little-endian binary records: fixed-size numbers and strings with a 7-bit-group length prefix.
// The reader never trusts what it reads: every get says whether the bytes were there.
// Inline: a world file holds millions of numbers.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace bw {

class ByteWriter {
 public:
  void PutInt32(int32_t v) { PutRaw(static_cast<uint32_t>(v)); }
  void PutInt16(int16_t v) { PutRaw(static_cast<uint16_t>(v)); }
  void PutFloat(float v) { PutRaw(std::bit_cast<uint32_t>(v)); }
  void PutBool(bool v) { bytes_.push_back(v ? '\x01' : '\x00'); }
  // The byte length in 7-bit groups, lowest first, high bit on all but the last; then the bytes.
  void PutString(std::string_view s);
  void Reserve(size_t bytes) { bytes_.reserve(bytes); }
  const std::string& bytes() const { return bytes_; }
  std::string Take() { return std::move(bytes_); }

 private:
  template <class U>
  void PutRaw(U v) {
    char b[sizeof(U)];
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(b, &v, sizeof(U));
    } else {
      for (size_t i = 0; i < sizeof(U); ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    bytes_.append(b, sizeof(U));
  }
  std::string bytes_;
};

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  bool GetInt32(int32_t& v) { return GetRaw<uint32_t>(v); }
  bool GetInt16(int16_t& v) { return GetRaw<uint16_t>(v); }
  bool GetFloat(float& v) { return GetRaw<uint32_t>(v); }
  bool GetBool(bool& v) {  // any non-zero byte is true
    if (atEnd()) return false;
    v = bytes_[at_++] != 0;
    return true;
  }
  // Fails on a prefix longer than five groups or a length past the end.
  bool GetString(std::string& s);
  size_t remaining() const { return bytes_.size() - at_; }
  size_t position() const { return at_; }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  // Reads an unsigned little-endian number of U's size into `out`, bit for bit.
  template <class U, class T>
  bool GetRaw(T& out) {
    static_assert(sizeof(U) == sizeof(T));
    if (remaining() < sizeof(U)) return false;
    U v;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&v, bytes_.data() + at_, sizeof(U));
    } else {
      v = 0;
      const auto* b = reinterpret_cast<const uint8_t*>(bytes_.data() + at_);
      for (size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(U(b[i]) << (8 * i));
    }
    std::memcpy(&out, &v, sizeof(U));
    at_ += sizeof(U);
    return true;
  }
  std::string_view bytes_;
  size_t at_ = 0;
};

}  // namespace bw
