#pragma once
// The journal of one install: written into the installed folder before the
// first swap and removed after the last, so that a run that was ended half-way
// can be finished or undone by the next. One line per file: whether its target
// existed before, the size and digest of the new file, the digest of the old
// one (empty when there is none to record), and the target's, the staged
// file's and the backup's names in that folder. A journal of the previous
// version has no digests; it is still read.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct JournalEntry {
  bool existed = false;
  int64_t size = 0;
  std::string target;
  std::string staged;
  std::string backup;
  // False for a journal of the previous version, which records sizes alone.
  bool hasDigests = false;
  std::string newDigest;
  std::string oldDigest;
  bool operator==(const JournalEntry&) const = default;
};

namespace installjournal {

// Writes the current version, with the digests; entries read from a journal
// of the previous version are written in that version again.
std::string Encode(const std::vector<JournalEntry>& entries);
// False (logged) for any text neither version writes, or a name that is not
// a plain file name of the folder.
bool Decode(const std::string& text, std::vector<JournalEntry>* entries);
// Text that either version writes, maybe cut short by an end half-way
// through writing it (or not yet written: empty).
bool IsJournalText(std::string_view text);

}  // namespace installjournal
