#include "blockworld/binary_io.h"

#include <bit>
#include <cstring>

namespace bw {

void ByteWriter::PutRaw(uint32_t v, int count) {
  for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void ByteWriter::PutInt32(int32_t v) { PutRaw(static_cast<uint32_t>(v), 4); }
void ByteWriter::PutInt16(int16_t v) { PutRaw(static_cast<uint16_t>(v), 2); }
void ByteWriter::PutFloat(float v) { PutRaw(std::bit_cast<uint32_t>(v), 4); }

void ByteWriter::PutString(std::string_view s) {
  uint64_t n = s.size();
  do {
    uint8_t group = n & 0x7F;
    n >>= 7;
    if (n) group |= 0x80;
    bytes_.push_back(static_cast<char>(group));
  } while (n);
  bytes_.append(s);
}

bool ByteReader::GetRaw(uint32_t& v, int count) {
  if (remaining() < static_cast<size_t>(count)) return false;
  v = 0;
  for (int i = 0; i < count; ++i) {
    v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
  }
  at_ += count;
  return true;
}

bool ByteReader::GetInt32(int32_t& v) {
  uint32_t raw;
  if (!GetRaw(raw, 4)) return false;
  v = static_cast<int32_t>(raw);
  return true;
}

bool ByteReader::GetInt16(int16_t& v) {
  uint32_t raw;
  if (!GetRaw(raw, 2)) return false;
  v = static_cast<int16_t>(static_cast<uint16_t>(raw));
  return true;
}

bool ByteReader::GetFloat(float& v) {
  uint32_t raw;
  if (!GetRaw(raw, 4)) return false;
  v = std::bit_cast<float>(raw);
  return true;
}

bool ByteReader::GetBool(bool& v) {
  uint32_t raw;
  if (!GetRaw(raw, 1)) return false;
  v = raw != 0;
  return true;
}

bool ByteReader::GetString(std::string& s) {
  uint64_t n = 0;
  for (int group = 0;; ++group) {
    // Five groups already carry 35 bits: more is not a length any writer makes.
    if (group == 5 || atEnd()) return false;
    const uint8_t b = static_cast<uint8_t>(bytes_[at_++]);
    n |= static_cast<uint64_t>(b & 0x7F) << (7 * group);
    if (!(b & 0x80)) break;
  }
  if (n > remaining()) return false;
  s.assign(bytes_.substr(at_, n));
  at_ += n;
  return true;
}

}  // namespace bw
