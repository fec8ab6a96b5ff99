#pragma once
// A cell in use by a virtualised list: the cell rectangle and the element
// index it shows.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/lists/CellPool.h"

using ScrollElement = PooledElement<engine::Ref<engine::RectTransform>>;
using ScrollCellPool = CellPool<engine::Ref<engine::RectTransform>>;
