/*
 * Reads and writes the installer journal: a header line, then one newline-ended, tab-separated
 * line per entry. Version 2 lines hold existed ("0"/"1"), size, new digest, old digest or "-",
 * target, staged and backup. Version 1 lines omit the two digests. Decode accepts either version
 * and rejects the whole journal on any bad line. Encode picks the version from the first entry's
 * hasDigests.
 */
#include "patcher/InstallJournal.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/DebugLog.h"

namespace installjournal {
namespace {

constexpr std::string_view kHeader = "selvarin update journal 2\n";
// The previous version: sizes only.
constexpr std::string_view kHeaderWithoutDigests = "selvarin update journal 1\n";
// Seven fields for version 2. Version 1 lines use the first two and the three names, five in all.
constexpr size_t kMaxFields = 7;
// The length of a SHA-256 digest written as hex.
constexpr size_t kDigestDigits = 64;
// What both versions' first lines begin with.
constexpr std::string_view kHeaderFamily = "selvarin update journal ";
// Written where there is no old file's digest to record.
constexpr std::string_view kNoDigest = "-";

// A name inside the folder: no separator, not "." or "..", no control byte.
bool PlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    // Any byte below 0x20, tab and newline included, is refused. Bytes of 0x80 and up pass, since
    // they are compared unsigned.
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

// Only lowercase hex digits are accepted, so an uppercase digest is refused.
bool Hex(std::string_view text) {
  return text.size() == kDigestDigits && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// A file's digest, or a link's ("L" before it).
bool Digest(std::string_view text) { return Hex(text) || (text.starts_with('L') && Hex(text.substr(1))); }

bool Split(std::string_view line, std::string_view* fields, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // The last field takes the rest of the line, tabs included. For example, "a\tb\tc\td" split
    // into 3 gives "a", "b" and "c\td", and the tab in the last field later fails PlainName.
    const size_t tab = i + 1 < count ? line.find('\t') : line.size();
    if (tab == std::string_view::npos) return false;
    fields[i] = line.substr(0, tab);
    // When the last field ends the line, `tab + 1` exceeds the size, so the min keeps the prefix
    // removal in range.
    line.remove_prefix(std::min(line.size(), tab + 1));
  }
  return true;
}

bool ParseLine(std::string_view line, bool withDigests, JournalEntry* entry) {
  std::string_view fields[kMaxFields];
  const size_t count = withDigests ? kMaxFields : kMaxFields - 2;
  if (!Split(line, fields, count)) return false;
  if (fields[0] != "0" && fields[0] != "1") return false;
  entry->existed = fields[0] == "1";
  const char* end = fields[1].data() + fields[1].size();
  const auto [at, error] = std::from_chars(fields[1].data(), end, entry->size);
  // from_chars must consume the whole field. "12x", "+12" and an empty field are refused, as is a
  // negative size.
  if (error != std::errc() || at != end || entry->size < 0) return false;
  size_t name = 2;
  entry->hasDigests = withDigests;
  if (withDigests) {
    // The new digest must be a plain file digest, while the old may be a link's, a file's or "-".
    if (!Hex(fields[2]) || !(fields[3] == kNoDigest || Digest(fields[3]))) return false;
    entry->newDigest = fields[2];
    entry->oldDigest = fields[3] == kNoDigest ? std::string() : std::string(fields[3]);
    name = 4;
  }
  entry->target = fields[name];
  entry->staged = fields[name + 1];
  entry->backup = fields[name + 2];
  // All three names must be plain names inside the folder.
  return PlainName(entry->target) && PlainName(entry->staged) && PlainName(entry->backup);
}

}  // namespace

std::string Encode(const std::vector<JournalEntry>& entries) {
  // The whole journal follows the first entry, so later entries with digests are written without
  // them. An empty list writes only the version 2 header.
  if (!entries.empty() && !entries.front().hasDigests) {
    std::string text(kHeaderWithoutDigests);
    for (const JournalEntry& e : entries) {
      text += std::string(e.existed ? "1" : "0") + "\t" + std::to_string(e.size) + "\t" + e.target + "\t" + e.staged +
              "\t" + e.backup + "\n";
    }
    return text;
  }
  std::string text(kHeader);
  for (const JournalEntry& e : entries) {
    const std::string old = e.oldDigest.empty() ? std::string(kNoDigest) : e.oldDigest;
    text += std::string(e.existed ? "1" : "0") + "\t" + std::to_string(e.size) + "\t" + e.newDigest + "\t" + old +
            "\t" + e.target + "\t" + e.staged + "\t" + e.backup + "\n";
  }
  return text;
}

bool Decode(const std::string& text, std::vector<JournalEntry>* entries) {
  entries->clear();
  std::string_view rest = text;
  const bool withDigests = rest.starts_with(kHeader);
  if (!withDigests && !rest.starts_with(kHeaderWithoutDigests)) {
    DebugLog("update journal: not a journal");
    return false;
  }
  // Only one header is removed; the lines after it are read with the format it named.
  rest.remove_prefix((withDigests ? kHeader : kHeaderWithoutDigests).size());
  while (!rest.empty()) {
    const size_t newline = rest.find('\n');
    JournalEntry entry;
    // A final line without a newline counts as damaged, so a journal cut off mid-line is refused.
    if (newline == std::string_view::npos || !ParseLine(rest.substr(0, newline), withDigests, &entry)) {
      DebugLogf("update journal: line %zu is damaged", entries->size() + 2);
      // Entries parsed before the damaged line are dropped, so a failed Decode leaves the list
      // empty.
      entries->clear();
      return false;
    }
    entries->push_back(std::move(entry));
    rest.remove_prefix(newline + 1);
  }
  return true;
}

bool IsJournalText(std::string_view text) {
  // Text shorter than the shared header prefix passes if it is a prefix of it. For example, "selv"
  // passes, so a journal cut off inside its header is still recognized. Longer text must start
  // with the prefix, whatever version number follows.
  return text.size() <= kHeaderFamily.size() ? kHeaderFamily.starts_with(text) : text.starts_with(kHeaderFamily);
}

}  // namespace installjournal
