/*
 * Names a merge answer as text; a value outside the enum gives "Unknown" instead of failing.
 */
#include "game/data/ICairnAccountMergeHandler.h"

const char* ToString(AccountMergeOption option) {
  switch (option) {
    case AccountMergeOption::KeepCurrent: return "KeepCurrent";
    case AccountMergeOption::KeepOther: return "KeepOther";
    case AccountMergeOption::Cancel: return "Cancel";
  }
  return "Unknown";
}
