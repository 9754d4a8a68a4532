#pragma once
// A game folder of its own in which a fuzz input becomes a data file, loaded
// with the folder as the working directory (only then: libFuzzer's corpus
// paths may be relative).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FileStream.h"
#include "fuzz/FuzzFolder.h"

class DataFileFuzzEnv {
 public:
  explicit DataFileFuzzEnv(const std::string& tag) : m_folder(tag) {
    std::filesystem::create_directories(Folder() / "data");
  }

  // `name` lies under "data/" and may name a folder there.
  template <class Load>
  void Run(const std::string& name, const uint8_t* data, size_t size, Load load) {
    std::filesystem::create_directories((Folder() / "data" / name).parent_path());
    std::ofstream(Folder() / "data" / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(Folder());
    SetResDirectory("\\");
    load();
    std::filesystem::current_path(previous);
  }

 protected:
  const std::filesystem::path& Folder() const { return m_folder.Path(); }

 private:
  FuzzFolder m_folder;
};
