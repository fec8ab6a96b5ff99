#pragma once
// The live feature of a document's record: its kind's members, the common
// members, and the conditions its record asks for.
#include <memory>

#include "game/liveops/features/Feature.h"
#include "game/liveops/sdk/OffersConfig.h"

namespace FeatureFactory {

std::unique_ptr<IFeature> ToFeature(const std::shared_ptr<ServerFeature>& record);

}  // namespace FeatureFactory
