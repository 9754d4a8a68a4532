#pragma once
// What tells one file's content from another's: SHA-256, so that a file put
// in place on purpose cannot pass for one the installer recorded.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class FileOperations;
}

namespace contentdigest {

// The digest of `bytes`.
std::string OfBytes(std::string_view bytes);
// What lies at exactly `path`, a link not followed: a regular file's digest
// (and its size in `fileSize`, else -1), "L" and the digest of a link's
// target text, or empty for nothing, anything else, or a file that cannot be
// read.
std::string OfEntry(platform::FileOperations& files, const std::string& path, int64_t* fileSize = nullptr);

}  // namespace contentdigest
