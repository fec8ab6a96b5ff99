/*
 * Default construction gives a step a fresh GUID string as its id.
 */
#include "game/ui/screens/AnimatedProperties.h"

#include "engine/text/Guid.h"

AnimatedProperties::AnimatedProperties() : uniqueID(engine::Guid::NewGuid().ToString()) {}
