// What the sample's map sources give a party: the words of every line of
// every map, the items to be had and the characters to be joined.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TextEncoding.h"
#include "session/ItemMgr.h"
#include "session/Session.h"
#include "tests/support/TestSupport.h"
#include "ui/ShopList.h"

namespace testsupport {

// `visit(word, rest)` for every line of every map source: its first word and
// a stream over the words after it.
template <class Visit>
void ForEachMapLine(Visit visit) {
  for (const auto& entry : std::filesystem::directory_iterator(SourceDir() / "data" / "maps")) {
    if (entry.path().extension() != ".map") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      std::istringstream rest(line);
      std::string word;
      rest >> word;
      visit(word, rest);
    }
  }
}

// Every item a party can have: carried from the start, given by a map's
// script or a battle set, or among the goods a shop some map opens shows
// under its shop type. Names the maps give that the item table lacks go to
// `unknown`, shops that do not load to `badShops`.
inline std::set<int> ItemsToBeHad(CSession& session, std::vector<std::string>* unknown,
                                  std::vector<int>* badShops) {
  const CItemMgr& items = CItemMgr::GetInstance();
  std::set<int> had;
  for (int i = kEmptyItemCount; i < items.GetCount(); ++i) {
    if (session.GetItemCount(i) > 0) had.insert(i);
  }
  g_shopText.Load("shop.txt");
  ForEachMapLine([&](const std::string& word, std::istringstream& rest) {
    std::string name;
    if (word == "callshop") {
      int shop = 0, kind = 0, type = 0;
      rest >> shop >> kind >> type;
      if (!LoadShopList(shop)) {
        badShops->push_back(shop);
        return;
      }
      BuildShopGoods((std::max(type, 1) - 1) * 6 + 5);  // the goods the shop opens on: all of its type
      had.insert(g_shopGoods.items.begin(), g_shopGoods.items.end());
    } else if ((word == "getitem" || word == "item") && rest >> name) {
      std::string packed;  // the sources are UTF-8, the tables code page 949
      if (!platform::Utf8ToCp949(name, &packed)) packed = name;
      const int item = items.Find(packed);
      if (item < 0) {
        unknown->push_back(packed);
      } else {
        had.insert(item);
      }
    }
  });
  g_shopText.Reset();
  return had;
}

// Every character the sample can make a member: in the new game's party,
// at its inn, or joined by a map's script. A character of the tables that
// none of these names never stands in a battle.
inline std::set<int> MembersToBeHad(const CSession& session) {
  std::set<int> ids(session.partyIds.begin(), session.partyIds.begin() + session.partyCount);
  ids.insert(session.innIds.begin(), session.innIds.begin() + session.innCount);
  ForEachMapLine([&](const std::string& word, std::istringstream& rest) {
    std::string name;
    if ((word == "joinparty" || word == "intrudeplayer") && rest >> name) ids.insert(session.FindPlayer(name));
  });
  ids.erase(-1);
  return ids;
}

}  // namespace testsupport
