#include "blockworld/binary_io.h"

namespace bw {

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
