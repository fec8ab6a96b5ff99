#pragma once
// Records of gifts, invitations, channel messages, feature rounds, story events,
// competitive events, collect events and achievements.
#include "game/server/records/EventRecords.h"
#include "game/server/records/GiftRecords.h"
