#pragma once
// Little-endian binary records: fixed-size numbers and strings with a 7-bit-group length prefix.
// The reader never trusts what it reads: every get says whether the bytes were there.

#include <cstdint>
#include <string>
#include <string_view>

namespace bw {

class ByteWriter {
 public:
  void PutInt32(int32_t v);
  void PutInt16(int16_t v);
  void PutFloat(float v);
  void PutBool(bool v) { bytes_.push_back(v ? '\x01' : '\x00'); }
  // The byte length in 7-bit groups, lowest first, high bit on all but the last; then the bytes.
  void PutString(std::string_view s);
  const std::string& bytes() const { return bytes_; }
  std::string Take() { return std::move(bytes_); }

 private:
  void PutRaw(uint32_t v, int count);
  std::string bytes_;
};

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  bool GetInt32(int32_t& v);
  bool GetInt16(int16_t& v);
  bool GetFloat(float& v);
  bool GetBool(bool& v);  // any non-zero byte is true
  // Fails on a prefix longer than five groups or a length past the end.
  bool GetString(std::string& s);
  size_t remaining() const { return bytes_.size() - at_; }
  size_t position() const { return at_; }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  bool GetRaw(uint32_t& v, int count);
  std::string_view bytes_;
  size_t at_ = 0;
};

}  // namespace bw
