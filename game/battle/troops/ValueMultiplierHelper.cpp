/*
 * Keeps a list of factors with at most one entry per source and folds it into one cached value
 * whenever an entry is added or removed, then invokes the event. AddMultiplier lets the rule
 * decide whether a source's existing entry gives way. A timed entry ends through the same
 * RemoveMultiplier that callers use, run by its delayed call.
 */
#include "game/battle/troops/ValueMultiplierHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.h"

ValueMultiplierHelper::ValueMultiplierHelper(EvaluationType type) : _evaluationType(type) {}

// The flag drops before the kills: each delayed call holds its own share of it, so one that still
// runs sees false and leaves this object alone.
ValueMultiplierHelper::~ValueMultiplierHelper() {
  *_alive = false;
  for (auto& e : _multipliers) e.expiry.Kill();
}

const void* ValueMultiplierHelper::FindTag(const std::string& tag) const {
  for (auto& t : _tags)
    if (*t == tag) return t.get();
  return nullptr;
}

const void* ValueMultiplierHelper::GetOrCreateTag(const std::string& tag) {
  if (const void* found = FindTag(tag)) return found;
  _tags.push_back(std::make_unique<std::string>(tag));
  return _tags.back().get();
}

ValueMultiplierHelper::Entry* ValueMultiplierHelper::Find(Source source) {
  for (auto& e : _multipliers)
    if (e.source == source) return &e;
  return nullptr;
}

engine::Tween ValueMultiplierHelper::AddMultiplier(Source source, float multiplier, OverwriteInstructions rule,
                                                   float duration) {
  if (Entry* old = Find(source)) {
    bool replace = false;
    switch (rule) {
      case OverwriteInstructions::DoNotOverwrite: break;
      case OverwriteInstructions::OverwriteIfHigherMultiplier: replace = multiplier > old->multiplier; break;
      case OverwriteInstructions::OverwriteIfLowerMultiplier: replace = multiplier < old->multiplier; break;
      // An entry of 3 s that has run 1 s has 2 s left: a new 2.5 s replaces it, a new 2 s does
      // not.
      case OverwriteInstructions::OverwriteIfLongerTimer:
        // An unlimited entry has no time left to beat.
        replace = old->expiry.IsActive() && duration > old->expiry.Duration() - old->expiry.Elapsed();
        break;
      case OverwriteInstructions::AlwaysOverwrite: replace = true; break;
    }
    if (!replace) return old->expiry;
    // A replacement reports twice, first without the old factor and then with the new one, and the
    // new entry moves to the end of the order.
    RemoveMultiplier(source);
  }
  engine::Tween expiry;
  if (std::isfinite(duration)) {
    expiry = engine::Tweens::DelayedCall(
        duration,
        [this, source, alive = _alive] {
          if (*alive) RemoveMultiplier(source);
        },
        /*ignoreTimeScale=*/false);
  }
  _multipliers.push_back({source, multiplier, expiry});
  Evaluate();
  return expiry;
}

void ValueMultiplierHelper::RemoveMultiplier(Source source) {
  auto it = std::find_if(_multipliers.begin(), _multipliers.end(), [&](const Entry& e) { return e.source == source; });
  if (it == _multipliers.end()) return;
  // Copied out because the erase destroys the entry, and killed only once the list no longer holds
  // it.
  engine::Tween expiry = it->expiry;
  _multipliers.erase(it);
  expiry.Kill();
  Evaluate();
}

bool ValueMultiplierHelper::HasTag(Source source) const {
  return std::any_of(_multipliers.begin(), _multipliers.end(), [&](const Entry& e) { return e.source == source; });
}

bool ValueMultiplierHelper::HasTagNamed(const std::string& tag) const {
  const void* source = FindTag(tag);
  return source && HasTag(source);
}

// Factors 0.5, 0.8 and 1.5 give 0.6 as product, 1.5 as maximum and 0.5 as minimum; no factors give
// 1. The fold starts from the first entry, not from 1, or a lone 0.5 under Max would come out as
// 1.
void ValueMultiplierHelper::Evaluate() {
  float value = 1;
  if (!_multipliers.empty()) {
    value = _multipliers.front().multiplier;
    for (size_t i = 1; i < _multipliers.size(); ++i) {
      float m = _multipliers[i].multiplier;
      switch (_evaluationType) {
        case EvaluationType::Multiplicative: value *= m; break;
        case EvaluationType::Max: value = std::max(value, m); break;
        case EvaluationType::Min: value = std::min(value, m); break;
      }
    }
  }
  _multiplier = value;
  OnMultiplierChanged.Invoke(value);
}
