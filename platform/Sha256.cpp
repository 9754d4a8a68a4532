/*
 * Computes SHA-256 through libavutil's SHA context. The constructor allocates the context and
 * initialises it for 256 bits, Update feeds it bytes, and Hex finalises it and frees it. A failed
 * allocation or initialisation leaves the context null, so Update does nothing and Hex returns an
 * empty string.
 */
#include "platform/Sha256.h"

extern "C" {
#include <libavutil/mem.h>
#include <libavutil/sha.h>
}

#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr int kBits = 256;

AVSHA* Context(void* context) { return static_cast<AVSHA*>(context); }

}  // namespace

void Sha256::Freer::operator()(void* context) const { av_free(context); }

Sha256::Sha256() : m_context(av_sha_alloc()) {
  // On a failed init the context is freed at once, so every later call sees null.
  if (m_context && av_sha_init(Context(m_context.get()), kBits) < 0) m_context.reset();
}

void Sha256::Update(const char* bytes, size_t count) {
  if (m_context) av_sha_update(Context(m_context.get()), reinterpret_cast<const uint8_t*>(bytes), count);
}

std::string Sha256::Hex() {
  if (!m_context) return {};
  std::array<uint8_t, kBits / 8> digest{};
  av_sha_final(Context(m_context.get()), digest.data());
  // Freeing here spends the object: a second Hex returns empty.
  m_context.reset();
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // Each byte becomes two digits, high nibble first, so 0xab gives "ab" and the whole digest gives
  // 64 characters.
  for (const uint8_t byte : digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xf];
  }
  return hex;
}

}  // namespace platform
