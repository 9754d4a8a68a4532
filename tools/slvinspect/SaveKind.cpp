// A save game's session image, read by the save stream and the session's
// own load.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/FileStream.h"
#include "platform/DebugLog.h"
#include "engine/PackFile.h"
#include "field/main/GameMain.h"
#include "session/DataTables.h"
#include "session/SaveFile.h"
#include "session/SaveStream.h"
#include "session/Session.h"
#include "tools/slvinspect/InspectKinds.h"
#include "tools/slvinspect/InspectSource.h"
#include "tools/slvinspect/JsonWriter.h"

namespace slvinspect {
namespace {

// The session's saved state: place, money, party, options, the party's
// records, the carried items and the script variables.
void WriteSessionFields(const CSession& session, JsonWriter& out) {
  // Fields are written in a fixed order, so output from two sessions can be compared line by line.
  out.Field("placeName", session.placeName);
  out.Field("gold", session.gold);
  out.Field("playTime", session.playTime);
  out.Field("posX", session.posX);
  out.Field("posZ", session.posZ);
  out.Field("facing", session.facing);
  // Only the first partyCount ids are meaningful, so the array is cut to that count instead of
  // written whole.
  out.Field("partyIds", session.partyIds.data(), static_cast<size_t>(session.partyCount));
  out.Field("innIds", session.innIds.data(), static_cast<size_t>(session.innCount));
  out.Field("options", session.options.data(), session.options.size());
  out.Field("heldGold", session.heldGold);
  out.Key("party").BeginArray();
  for (int n = 0; n < session.partyCount; ++n) {
    // Each party entry is looked up in `players` by its id, so the object describes the record
    // that id names, not a slot in party order.
    const PlayerData& p = session.players[static_cast<size_t>(session.partyIds[static_cast<size_t>(n)])];
    out.BeginObject();
    out.Field("engname", p.engname);
    out.Field("lvl", p.lvl);
    out.Field("exp", p.exp);
    out.Field("hp", p.hp);
    out.Field("maxhp", p.maxhp);
    out.Field("stateid", p.stateid);
    out.EndObject();
  }
  out.EndArray();
  out.Key("inventory").BeginArray();
  for (int item = 0; item < CSession::kItemSlots; ++item) {
    const int32_t count = session.inventory[static_cast<size_t>(item)];
    // Empty slots are skipped, so only items actually carried are listed.
    if (count == 0) continue;
    // The name is written only when the item table holds that index. Any other item is listed by
    // number alone.
    const ITM* known = item < CItemMgr::GetInstance().GetCount() ? CItemMgr::GetInstance().GetItem(item) : nullptr;
    out.BeginObject();
    out.Field("item", item);
    if (known != nullptr) out.Field("name", known->name);
    out.Field("count", count);
    out.EndObject();
  }
  out.EndArray();
  out.Key("variables").BeginArray();
  for (const auto& [name, value] : session.scriptVariables.Entries()) {
    out.BeginObject();
    out.Field("name", name);
    out.Field("value", value);
    out.EndObject();
  }
  out.EndArray();
}

// The tables as start-up reads them, from the packs registered.
void LoadGameTables() {
  // Magic and skill load before monster and item. The inspect table notes that the item and
  // monster tables read magic.txt and skill.txt first.
  SetResDirectory("\\");
  CMagicMgr::GetInstance().Load("diary/magic.txt");
  CSkillMgr::GetInstance().Load("diary/skill.txt");
  CMonsterMgr::GetInstance().Load("diary/monster.txt");
  CItemMgr::GetInstance().Load("diary/item.txt");
}

bool HasCharacterRecords(const CSession& session) {
  return std::any_of(session.players.begin(), session.players.end(),
                     [](const PlayerData& p) { return p.HasCharacter(); });
}

}  // namespace

bool InspectSave(const InspectSource& source, const InspectOptions&, JsonWriter& out) {
  CFileStream file;
  SetResDirectory("\\");
  if (!file.Open(source.ResName(), CFileStream::kRead)) return false;
  // A negative size from GetSize is clamped to zero, giving an empty buffer and not a huge
  // allocation.
  std::vector<uint8_t> stream(static_cast<size_t>(std::max(file.GetSize(), 0)));
  if (file.Read(stream.data(), static_cast<int32_t>(stream.size())) != static_cast<int32_t>(stream.size())) return false;
  CSaveReader reader;
  if (!reader.OpenBytes(std::move(stream))) return false;
  // The content is read up to the stream's stated raw length. A short read means the save is
  // truncated or damaged.
  std::vector<uint8_t> content(static_cast<size_t>(reader.RawLength()));
  if (reader.Read(content.data(), reader.RawLength()) != reader.RawLength()) {
    DebugLog("CSaveReader: the stream ends or breaks before its raw length");
    return false;
  }
  // A save names its characters by id: the load takes them, and their
  // worn items, from the game the save belongs to, whose packs stand beside
  // its "Save" folder.
  std::string gameFolder;
  if (!source.IsPacked()) {
    // Goes up two levels from the save file, so "/games/sample/Save/a.sav" gives "/games/sample/".
    // That folder's packs are then registered.
    gameFolder = std::filesystem::path(source.DiskPath()).parent_path().parent_path().string() + "/";
    RegisterGamePacks(gameFolder);
  }
  LoadGameTables();
  CSession& session = CSession::GetInstance();
  // Init must follow LoadGameTables and the pack registration, so the character records it builds
  // come from that game's data.
  session.Init();
  // Without them every id would seem to name an empty record.
  if (!HasCharacterRecords(session)) {
    // The message tells apart a data.pak that cannot be read from packs that were read but hold no
    // characters.
    if (!source.IsPacked() && !CanRegisterPack(gameFolder + "data.pak")) {
      DebugLogf("no game packs stand beside the save: %sdata.pak cannot be read, so its characters are unknown",
                gameFolder.c_str());
    } else {
      DebugLog("the game's packs hold no character records, so the save's characters are unknown");
    }
    return false;
  }
  // The saved state is laid over the initialised session, so anything the save does not hold keeps
  // its starting value.
  if (!savefile::Apply(session, content)) return false;
  // A save whose content begins with "Save" has its version in the fifth byte. Any other content,
  // or content shorter than five bytes, reports version 0.
  const bool prefixed = content.size() >= 5 && content[0] == 'S' && content[1] == 'a' && content[2] == 'v' && content[3] == 'e';
  out.BeginObject();
  out.Field("rawLength", reader.RawLength());
  out.Field("version", prefixed ? content[4] : 0);
  WriteSessionFields(session, out);
  out.EndObject();
  return true;
}

}  // namespace slvinspect

namespace slvinspect {

bool InspectNewGame(const InspectSource& source, const InspectOptions&, JsonWriter& out) {
  // Inside a pack the entry name is registered as a pack itself. Otherwise the file on disk is.
  const std::string& pack = source.IsPacked() ? source.EntryName() : source.DiskPath();
  if (!RegisterPack(pack)) return false;
  LoadGameTables();
  CSession& session = CSession::GetInstance();
  // The session is only initialised from the tables, never loaded from a save. Its fields, written
  // the same way as InspectSave writes them but without rawLength or version, show how a new game
  // starts.
  session.Init();
  out.BeginObject();
  WriteSessionFields(session, out);
  out.EndObject();
  return true;
}

}  // namespace slvinspect
