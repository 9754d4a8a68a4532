#pragma once
// SHA-256 of a stream of bytes, by the library the media code already links,
// so that no one keeps a hand-written copy of the algorithm.
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class Sha256 {
 public:
  Sha256();
  void Update(const char* bytes, size_t count);
  // The digest in lower-case hex (empty when the library had no memory for
  // it); the object is spent afterwards.
  std::string Hex();

 private:
  struct Freer {
    void operator()(void* context) const;
  };
  std::unique_ptr<void, Freer> m_context;
};

}  // namespace platform
