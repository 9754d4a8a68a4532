/*
 * Computes SHA-256 hex digests of byte strings and of file-system entries read through
 * FileOperations, marking a link's digest with "L".
 */
#include "patcher/ContentDigest.h"

#include "platform/FileOperations.h"
#include "platform/Sha256.h"

namespace contentdigest {

std::string OfBytes(std::string_view bytes) {
  platform::Sha256 sha;
  sha.Update(bytes.data(), bytes.size());
  return sha.Hex();
}

std::string OfEntry(platform::FileOperations& files, const std::string& path, int64_t* fileSize) {
  platform::Sha256 sha;
  int64_t size = 0;
  const auto kind = files.Read(path, [&](const char* bytes, size_t count) {
    sha.Update(bytes, count);
    size += static_cast<int64_t>(count);
  });
  // The size is reported only for a regular file. A link also gets -1.
  if (fileSize != nullptr) *fileSize = kind == platform::FileOperations::Kind::File ? size : -1;
  if (kind == platform::FileOperations::Kind::File) return sha.Hex();
  // The "L" prefix keeps a link from matching a file whose bytes equal the link's target text.
  if (kind == platform::FileOperations::Kind::Link) return "L" + sha.Hex();
  return {};
}

}  // namespace contentdigest
