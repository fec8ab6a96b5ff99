/*
 * Links a step to its sequence's cancellation and formats errors for the log.
 */
#include "game/core/sequences/SequenceItem.h"

#include <typeinfo>

#include "engine/core/TypeName.h"

void SequenceItem::Initialize(engine::CancellationToken token) {
  CancellationTokenSource = engine::CancellationTokenSource::CreateLinkedTokenSource({token});
}

namespace Sequences {
std::string FullText(const std::exception& error) {
  // typeid on a reference to a polymorphic type gives the thrown type, not std::exception.
  return engine::UnqualifiedTypeName(typeid(error)) + ": " + error.what();
}
}  // namespace Sequences
