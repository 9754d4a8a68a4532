#pragma once
// A fresh folder of the fuzz target's own under the system's temporary
// folder, removed with the object. Named after the process and made only when
// new, so two fuzzers on one machine (two CI runs, a developer beside one)
// never share a folder or what lies in it.
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

class FuzzFolder {
 public:
  explicit FuzzFolder(const std::string& tag) {
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    do {
      m_path = base / ("slv-fuzz-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(m_path));
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};
