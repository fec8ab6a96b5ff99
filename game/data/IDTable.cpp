#include "game/data/IDTable.h"

IDTable::IDTable() {
  _ids[Kind::Currency] = {"a38f35ed8ca675d49910db202b5895a1", "5faeed92cf85e4c4198773250fb2c2c7",
                          "1eef429f9d7cbf94c8b924e9b4ee1979", "0d0eaaf2b017eb84e97235c54a14e461",
                          "d1618013649d896478c97a677221d3b7", "dc760be213a61d54db324da1d95eab5a"};
  _ids[Kind::MenuTab] = {"BlessingsUnlockDisplay", "BossesUnlock",      "MissionsUnlockDisplay",
                         "BossUnlock",             "IAPShopDisplay",    "SkillsUnlocked",
                         "CustomGearsUnlock",      "GearTrickle",       "QuestsUnlock"};
}

bool IDTable::Contains(Kind kind, std::string_view id) const {
  auto set = _ids.find(kind);
  return set != _ids.end() && set->second.contains(id);
}
