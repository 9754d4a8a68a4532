// The installer's journal, as the recovery of an install cut short reads it:
// its version and every file's line.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/FileStream.h"
#include "patcher/InstallJournal.h"
#include "tools/slvinspect/InspectKinds.h"
#include "tools/slvinspect/InspectSource.h"
#include "tools/slvinspect/JsonWriter.h"

namespace slvinspect {

bool InspectJournal(const InspectSource& source, const InspectOptions&, JsonWriter& out) {
  CFileStream file;
  SetResDirectory("\\");
  if (!file.Open(source.ResName(), CFileStream::kRead)) return false;
  std::string text(static_cast<size_t>(std::max(file.GetSize(), 0)), '\0');
  if (file.Read(text.data(), static_cast<int32_t>(text.size())) != static_cast<int32_t>(text.size())) return false;
  std::vector<JournalEntry> entries;
  if (!installjournal::Decode(text, &entries)) return false;

  out.BeginObject();
  // An empty journal tells no version: it names no file either way.
  out.Field("digests", !entries.empty() && entries.front().hasDigests);
  out.Key("files").BeginArray();
  for (const JournalEntry& entry : entries) {
    out.BeginObject();
    out.Field("target", entry.target);
    out.Field("staged", entry.staged);
    out.Field("backup", entry.backup);
    out.Field("existed", entry.existed);
    out.Field("size", entry.size);
    if (entry.hasDigests) {
      out.Field("newDigest", entry.newDigest);
      out.Field("oldDigest", entry.oldDigest);
    }
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
  return true;
}

}  // namespace slvinspect
