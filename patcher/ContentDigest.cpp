#include "patcher/ContentDigest.h"

#include <algorithm>

#include "platform/FileOperations.h"

namespace {

constexpr std::array<uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

}  // namespace

CSha256::CSha256()
    : m_state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

void CSha256::Block(const uint8_t* block) {
  std::array<uint32_t, 64> w{};
  for (size_t i = 0; i < 16; ++i) {
    w[i] = static_cast<uint32_t>(block[4 * i]) << 24 | static_cast<uint32_t>(block[4 * i + 1]) << 16 |
           static_cast<uint32_t>(block[4 * i + 2]) << 8 | block[4 * i + 3];
  }
  for (size_t i = 16; i < 64; ++i) {
    const uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
  uint32_t e = m_state[4], f = m_state[5], g = m_state[6], h = m_state[7];
  for (size_t i = 0; i < 64; ++i) {
    const uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
    const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  const uint32_t sums[] = {a, b, c, d, e, f, g, h};
  for (size_t i = 0; i < 8; ++i) m_state[i] += sums[i];
}

void CSha256::Update(const char* bytes, size_t count) {
  m_length += count;
  while (count > 0) {
    if (m_buffered == 0 && count >= m_buffer.size()) {
      Block(reinterpret_cast<const uint8_t*>(bytes));
      bytes += m_buffer.size();
      count -= m_buffer.size();
      continue;
    }
    const size_t take = std::min(count, m_buffer.size() - m_buffered);
    std::copy_n(reinterpret_cast<const uint8_t*>(bytes), take, m_buffer.begin() + static_cast<ptrdiff_t>(m_buffered));
    m_buffered += take;
    bytes += take;
    count -= take;
    if (m_buffered == m_buffer.size()) {
      Block(m_buffer.data());
      m_buffered = 0;
    }
  }
}

std::string CSha256::Hex() {
  const uint64_t bits = m_length * 8;
  const char one = static_cast<char>(0x80);
  Update(&one, 1);
  const char zero = 0;
  while (m_buffered != 56) Update(&zero, 1);
  for (int shift = 56; shift >= 0; shift -= 8) {
    const char byte = static_cast<char>(bits >> shift);
    Update(&byte, 1);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const uint32_t word : m_state) {
    for (int shift = 28; shift >= 0; shift -= 4) hex += kDigits[(word >> shift) & 0xf];
  }
  return hex;
}

namespace contentdigest {

std::string OfBytes(std::string_view bytes) {
  CSha256 sha;
  sha.Update(bytes.data(), bytes.size());
  return sha.Hex();
}

std::string OfEntry(platform::FileOperations& files, const std::string& path, int64_t* fileSize) {
  CSha256 sha;
  int64_t size = 0;
  const auto kind = files.Read(path, [&](const char* bytes, size_t count) {
    sha.Update(bytes, count);
    size += static_cast<int64_t>(count);
  });
  if (fileSize != nullptr) *fileSize = kind == platform::FileOperations::Kind::File ? size : -1;
  if (kind == platform::FileOperations::Kind::File) return sha.Hex();
  if (kind == platform::FileOperations::Kind::Link) return "L" + sha.Hex();
  return {};
}

}  // namespace contentdigest
