/*
 * Stateless helpers for rounding to steps, edit distance, formulas, seeded draws, timer text and
 * fitting a model into a slot. The rounding functions share one pattern: divide by the step, round
 * the quotient, multiply back. Formulas have their variable replaced by digits and then go through
 * a small recursive-descent parser that lives for one evaluation. Fitting a model rearranges the
 * scene while it measures and puts the slot back at the end, so its steps depend on their order.
 */
#include "game/core/utilities/MiscUtility.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/render/BoundsRenderer.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/ui/EventSystem.h"
#include "game/core/utilities/SceneComponents.h"

namespace Tallowmere::Utility::MiscUtility {

namespace {

double Rounded(double q, RoundingType type) {
  switch (type) {
    case RoundingType::Floor: return std::floor(q);
    case RoundingType::Ceiling: return std::ceil(q);
    default: return engine::Mathf::RoundHalfEven(q);
  }
}

// A quotient by a zero step is infinite or NaN; its conversion would be undefined.
int32_t ToInt32(double value) {
  // The negated test also catches NaN, which fails both comparisons.
  if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())) return 0;
  return static_cast<int32_t>(value);
}

int32_t Multiply(int32_t a, int32_t b) {
  // Unsigned multiplication wraps by definition, whereas signed overflow would be undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));  // 32-bit, wrapping
}

std::u16string Utf16(std::string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    uint32_t cp = c;
    // The lead byte tells how many continuation bytes follow, and the mask below strips its length
    // bits. For C3 A9, `extra` is 1, C3 & 1F is 3, and (3 << 6) | 29 gives E9.
    size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra) cp = c & (0x3F >> extra);
    for (size_t k = 1; k <= extra && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += extra + 1;
    // Code points past the 16-bit range become a surrogate pair: 1F600 less 10000 is F600, which
    // splits into D83D and DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

// expression := term (('+'|'-') term)*
// term       := factor (('*'|'/'|'%') factor)*
// factor     := ('+'|'-') factor | number | '(' expression ')'
class FormulaParser {
 public:
  explicit FormulaParser(std::string_view text) : text_(text) {}

  double Parse() {
    double value = Expression();
    SkipBlanks();
    // Text left over after a complete expression is an error: "1 2" parses the 1 and fails here on
    // the 2.
    if (pos_ != text_.size()) Fail("unexpected '" + std::string(1, text_[pos_]) + "'");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) {
    throw engine::FormatException("Syntax error at position " + std::to_string(pos_) + ": " + what);
  }
  void SkipBlanks() {
    while (pos_ < text_.size() && engine::Strings::IsWhite(text_[pos_])) ++pos_;
  }
  bool Take(char c) {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // Looping instead of recursing on the right makes operators of equal rank group from the left:
  // 8-3-2 is (8-3)-2 = 3. `Term` has taken any products by then, so 1+2*3 is 7.
  double Expression() {
    double value = Term();
    while (true) {
      if (Take('+')) value += Term();
      else if (Take('-')) value -= Term();
      else return value;
    }
  }
  double Term() {
    double value = Factor();
    while (true) {
      if (Take('*')) value *= Factor();
      else if (Take('/')) value /= Factor();
      else if (Take('%')) value = std::fmod(value, Factor());
      else return value;
    }
  }
  double Factor() {
    // Signs and parentheses both recurse through here, so this one counter bounds the call stack
    // for input such as a long run of minus signs. A throw leaves it raised, which is harmless as
    // the parser is then discarded.
    if (++depth_ > 200) Fail("nested too deeply");
    double value;
    if (Take('-')) {
      value = -Factor();
    } else if (Take('+')) {
      value = Factor();
    } else if (Take('(')) {
      value = Expression();
      if (!Take(')')) Fail("missing ')'");
    } else {
      value = Number();
    }
    --depth_;
    return value;
  }
  double Number() {
    SkipBlanks();
    size_t start = pos_;
    while (pos_ < text_.size() && ((text_[pos_] >= '0' && text_[pos_] <= '9') || text_[pos_] == '.')) ++pos_;
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E') && pos_ > start) {
      size_t save = pos_++;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      size_t digits = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      // An `e` without digits is not an exponent: step back so that "2e" yields 2 and the `e` is
      // reported as unexpected by the caller.
      if (pos_ == digits) pos_ = save;
    }
    double value = 0;
    if (pos_ == start ||
        !engine::Strings::TryParse(text_.substr(start, pos_ - start), value, engine::Strings::NumberStyles::Float))
      Fail(pos_ < text_.size() ? "unexpected '" + std::string(1, text_[pos_]) + "'" : "number expected");
    return value;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int depth_ = 0;
};

std::string ReplaceAll(std::string text, char from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement containing `from` could not loop
  // forever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, 1, to);
  return text;
}

}  // namespace

int32_t RoundToNearest(float value, int32_t nearest, RoundingType type) {
  float q = value / static_cast<float>(nearest);
  // 37 with step 5 has quotient 7.4: Floor gives 35, Ceiling 40. A zero step ends as 0, because
  // the quotient is either turned into 0 or multiplied by 0.
  return Multiply(nearest, ToInt32(Rounded(static_cast<double>(q), type)));
}

int32_t RoundToNearest(int32_t value, int32_t nearest, RoundingType type) {
  return RoundToNearest(static_cast<float>(value), nearest, type);
}

double RoundToNearest(double value, int32_t nearest, RoundingType type) {
  // The quotient is not narrowed to an integer here, so large values keep their size.
  return Rounded(value / nearest, type) * nearest;
}

float RoundToNearestFloat(float value, float nearest, RoundingType type) {
  float q = value / nearest;
  return static_cast<float>(Rounded(static_cast<double>(q), type)) * nearest;
}

// Counts the fewest insertions, deletions and substitutions that turn one text into the other, in
// UTF-16 units: "kitten" to "sitting" is 3. A character outside the 16-bit range counts as two
// units.
int32_t ComputeNearestStringLevenshteinDistance(std::string_view sText, std::string_view tText) {
  std::u16string s = Utf16(sText), t = Utf16(tText);
  if (s.empty()) return static_cast<int32_t>(t.size());
  if (t.empty()) return static_cast<int32_t>(s.size());
  // Two rows of the (len(s) + 1) x (len(t) + 1) matrix.
  std::vector<int32_t> previous(t.size() + 1), current(t.size() + 1);
  for (size_t j = 0; j <= t.size(); ++j) previous[j] = static_cast<int32_t>(j);
  for (size_t i = 1; i <= s.size(); ++i) {
    current[0] = static_cast<int32_t>(i);
    for (size_t j = 1; j <= t.size(); ++j) {
      int32_t cost = s[i - 1] == t[j - 1] ? 0 : 1;
      // The three candidates are deleting from `s`, inserting from `t`, and keeping or
      // substituting the pair.
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
    }
    std::swap(previous, current);
  }
  // The swap after each row leaves the finished one in `previous`.
  return previous[t.size()];
}

double EvaluateFormula(std::string_view formula, int32_t x) {
  const std::string digits = std::to_string(x);
  // A negative x still parses because a factor may carry its own sign: "2-x" with x = -3 becomes
  // "2--3", which is 5.
  std::string expression = ReplaceAll(ReplaceAll(std::string(formula), 'X', digits), 'x', digits);
  try {
    return FormulaParser(expression).Parse();
  } catch (const engine::FormatException&) {
    // The syntax error stays nested inside, so its position and cause can still be retrieved.
    std::throw_with_nested(engine::ArgumentException("Invalid formula."));
  }
}

bool IsPointerOverUIObject() {
  const engine::PointerEventData* pointer = engine::EventSystem::CurrentPointer();
  return pointer && !engine::EventSystem::RaycastAll(pointer->position).empty();
}

std::string ConvertTimeToTimer(float value) {
  // Rounding up before splitting lets the carry reach the minutes: 59.2 becomes 60 and shows as
  // 01:00, not 00:60. There is no hours part; 3600 shows as 60:00.
  double s = std::ceil(static_cast<double>(value));
  double minutes = std::floor(s / 60);
  double seconds = std::floor(std::fmod(s, 60));
  return engine::Strings::ToString(minutes, "00") + ":" + engine::Strings::ToString(seconds, "00");
}

int32_t GetRandomValueBetween(Vector2Int range, int32_t seed) {
  RandomGenerator random(seed);
  // The draw in [x, y + 1). At the top of the int range y + 1 does not exist; a
  // draw depends only on the span, so the same span is drawn one lower and moved
  // back up. (The whole int range is one value wider than any draw can span.)
  if (range.y < INT32_MAX) return random.Next(range.x, range.y + 1);
  // For 2147483645 to 2147483647 the draw covers 2147483644 to 2147483646, and adding 1 restores
  // the wanted range.
  if (range.x > INT32_MIN) return random.Next(range.x - 1, range.y) + 1;
  return random.Next(range.x, range.y);
}

double GetRandomValueBetween(engine::Vector2 range, int32_t seed) {
  RandomGenerator random(seed);
  float span = range.y - range.x;
  return range.x + random.NextDouble() * span;
}

void CopyToClipboard(const std::string& text) { engine::Clipboard::SetText(text); }

double Lerp(double from, double to, double lerp01) {
  // Clamping keeps the result between the ends: from 10 to 20, a factor of 1.5 gives 20.
  double t = lerp01 < 0 ? 0 : lerp01 > 1 ? 1 : lerp01;
  return (to - from) * t + from;
}

namespace {

// The box around every renderer's world bounds, each first reset to its mesh;
// none when the model has no renderer.
std::optional<engine::Bounds> RendererBox(const std::vector<engine::BoundsRenderer*>& renderers) {
  std::optional<engine::Bounds> box;
  for (engine::BoundsRenderer* renderer : renderers) {
    renderer->ResetBounds();
    if (box) box->Encapsulate(renderer->WorldBounds());
    else box = renderer->WorldBounds();
  }
  return box;
}

}  // namespace

void CenterAndScaleToFit(engine::Transform& transformToAdjust, engine::Transform& newParentTransform,
                         float widthTarget, float heightTarget, bool includeDisabled) {
  engine::Transform& model = transformToAdjust;
  engine::Transform& slot = newParentTransform;
  engine::Transform* slotParent = slot.Parent();
  // Saved before the slot is detached and moved, since the measuring below overwrites both.
  engine::Vector3 slotPosition = slot.Position(), slotRotation = slot.EulerAngles();
  for (auto* rotation : model.GetComponentsInChildren<ItemRescaleRotationController>()) rotation->DoRotate();

  // Measure in the slot's own units: the slot alone at the origin, unturned.
  slot.SetParent(nullptr);
  slot.SetPosition(engine::Vector3::zero());
  slot.SetEulerAngles(engine::Vector3::zero());
  model.SetParent(&slot);
  model.SetLocalPosition(engine::Vector3::zero());
  model.SetLocalEulerAngles(engine::Vector3::zero());

  std::vector<engine::BoundsRenderer*> renderers;
  for (auto* r : model.GetComponentsInChildren<engine::MeshRenderer>(includeDisabled)) renderers.push_back(r);
  for (auto* r : model.GetComponentsInChildren<engine::SkinnedMeshRenderer>(includeDisabled)) renderers.push_back(r);
  if (std::optional<engine::Bounds> box = RendererBox(renderers)) {
    // The targets are in slot units but the box is in world units, so each target is multiplied by
    // the slot's scale. Depth is held to the width target.
    engine::Vector3 scale = slot.LossyScale();
    const float factors[] = {widthTarget / box->size.x * scale.x, heightTarget / box->size.y * scale.y,
                             widthTarget / box->size.z * scale.z};
    // A flat model has no size on an axis: that axis sets no limit.
    float factor = std::numeric_limits<float>::infinity();
    // The smallest factor fits all axes and keeps the proportions: width 2 and height 3 against a
    // 4 x 2 x 1 box at scale 1 give 0.5, 1.5 and 2, so 0.5 is used.
    for (float f : factors)
      if (std::isfinite(f)) factor = std::min(factor, f);
    if (std::isfinite(factor)) model.SetLocalScale(model.LocalScale() * factor);
    // Measured again because scaling about the model's pivot also moves the centre of its box.
    model.Translate(slot.Position() - RendererBox(renderers)->center);
  } else {
    engine::Log::Error("CenterAndScaleToFit: " + model.GetName() + " has no mesh renderer to fit");
  }

  // The parent comes back first so that the saved pose is applied under it. The model remains a
  // child of the slot and moves along with it.
  slot.SetParent(slotParent);
  slot.SetPosition(slotPosition);
  slot.SetEulerAngles(slotRotation);
}

}  // namespace Tallowmere::Utility::MiscUtility
