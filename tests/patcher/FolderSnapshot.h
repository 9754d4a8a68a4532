#pragma once
// Every entry of a folder with its bytes (or link target) and permission
// bits, to show that an installer left the folder exactly as it was; the
// files of a small update kit; and a folder for a test's own files.
#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <type_traits>

#include "tests/support/TestSupport.h"
#include "tools/lib/PackWriter.h"

namespace patchertest {

// A folder of the test's own, in memory where the machine has a memory file
// system: the installer flushes every file and folder it writes, and the
// recovery tables run it thousands of times.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    const std::filesystem::path memory = "/dev/shm";
    const auto base = std::filesystem::is_directory(memory, ec) && ::access(memory.c_str(), W_OK) == 0
                          ? memory
                          : std::filesystem::temp_directory_path();
    std::random_device rd;
    do {
      m_path = base / ("slvtest-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    } while (!std::filesystem::create_directory(m_path));
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
  // Writes a file (folders made as needed) and returns its path.
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
    const auto path = m_path / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }

 private:
  std::filesystem::path m_path;
};

inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    struct stat st{};
    lstat(entry.path().c_str(), &st);
    std::string what = std::to_string(st.st_mode) + ":";
    if (entry.is_symlink()) {
      what += "link " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      what += testsupport::ReadFile(entry.path());
    }
    entries[entry.path().filename().string()] = what;
  }
  return entries;
}

inline unsigned Mode(const std::filesystem::path& path) {
  struct stat st{};
  stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

// The smallest program of this machine's kind: the test program's own
// header, one segment that loads the whole file, then `text`. `machine`
// replaces the header's machine when it is not 0.
inline std::string ProgramFile(const std::string& text, uint16_t machine = 0) {
  using Header = std::conditional_t<sizeof(void*) == 8, Elf64_Ehdr, Elf32_Ehdr>;
  using Segment = std::conditional_t<sizeof(void*) == 8, Elf64_Phdr, Elf32_Phdr>;
  Header header{};
  std::ifstream("/proc/self/exe", std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof header);
  if (machine != 0) header.e_machine = machine;
  header.e_phoff = sizeof header;
  header.e_phentsize = sizeof(Segment);
  header.e_phnum = 1;
  header.e_shoff = 0;
  header.e_shnum = 0;
  header.e_shstrndx = 0;
  Segment segment{};
  segment.p_type = PT_LOAD;
  segment.p_filesz = segment.p_memsz = sizeof header + sizeof segment + text.size();
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.append(reinterpret_cast<const char*>(&segment), sizeof segment);
  return bytes + text;
}

// A file of the kind an update kit holds under `name`, told apart by `text`:
// the pack a real pack the game takes, the programs (the names without an
// extension) programs of this machine, the launcher's ending in its menu
// pack, the readme the text itself.
inline std::string KitContent(const std::string& name, const std::string& text) {
  slvtools::PackWriter pack;
  if (name == "selvarin") {
    pack.AddStored("launcher.ini", text);
    return pack.Build(ProgramFile(text));
  }
  if (name.find('.') == std::string::npos) return ProgramFile(text);
  if (!name.ends_with(".pak")) return text;
  pack.AddStored("data/notice.txt", text);
  return pack.Build();
}

// What the update kit's file holds: its text names it.
inline std::string NewContent(const std::string& name) { return KitContent(name, "new " + name); }

}  // namespace patchertest
