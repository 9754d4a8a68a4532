// The installer's journal, as a run cut short or a hand may have left it:
// read, and what was read written again and read back as it was.
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "patcher/InstallJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<JournalEntry> entries;
  if (!installjournal::Decode(std::string(reinterpret_cast<const char*>(data), size), &entries)) return 0;
  std::vector<JournalEntry> again;
  if (!installjournal::Decode(installjournal::Encode(entries), &again) || again != entries) std::abort();
  return 0;
}
