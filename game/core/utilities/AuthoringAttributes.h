#pragma once
// Markers for the authoring tools' property editor: how a field is labelled,
// explained, headed, spaced, separated, shown read-only or warned about. They
// carry data only; the game never reads them.
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"

// Base of the markers, as the property editor knows them.
struct PropertyAttribute {
  virtual ~PropertyAttribute() = default;
};

struct CustomLabelAttribute : PropertyAttribute {
  explicit CustomLabelAttribute(std::string name) : Name(std::move(name)) {}
  std::string Name;
};

struct CustomLabelAndValueAttribute : PropertyAttribute {
  CustomLabelAndValueAttribute(std::string name, bool separator) : Name(std::move(name)), Separator(separator) {}
  std::string Name;
  bool Separator;
};

struct ExplanationTextAttribute : PropertyAttribute {
  explicit ExplanationTextAttribute(std::string text) : Text(std::move(text)) {}
  std::string Text;
};

struct LargeHeaderAttribute : PropertyAttribute {
  LargeHeaderAttribute(std::string subHeader_, std::string header_)
      : subHeader(std::move(subHeader_)), header(std::move(header_)) {}
  std::string subHeader;
  std::string header;
};

struct SubHeaderAttribute : PropertyAttribute {
  explicit SubHeaderAttribute(std::string header_) : header(std::move(header_)) {}
  std::string header;
};

struct WarningMessageAttribute : PropertyAttribute {
  explicit WarningMessageAttribute(std::string message_) : message(std::move(message_)) {}
  std::string message;
};

struct SeparatorAttribute : PropertyAttribute {};

// The field is shown but cannot be edited.
struct ReadOnlyAttribute : PropertyAttribute {};

// The gap before the field. Its construction was never finished: it throws
// NotImplemented, so neither spacer can be created (nothing uses them).
struct SpacerAttribute : PropertyAttribute {
  float Size = 0;

 protected:
  SpacerAttribute() { throw engine::NotImplemented(); }
};

struct MediumSpacerAttribute : SpacerAttribute {
  static constexpr float SIZE = 20;
  MediumSpacerAttribute() = default;
};
