#pragma once
// The ids the legacy builds wrote for each kind of content, fixed: the legacy
// save conversion and the 6.0 patch recognise old keys by them.
#include <map>
#include <set>
#include <string>
#include <string_view>

class IDTable {
 public:
  enum class Kind { Gear, Currency, Skill, UnlockableUpgradable, MenuTab, SkillButton, Chapter };

  IDTable();
  bool Contains(Kind kind, std::string_view id) const;
  // The ids of one kind, in text order.
  const std::set<std::string, std::less<>>& Ids(Kind kind) const;

 private:
  std::map<Kind, std::set<std::string, std::less<>>> _ids;
};
