#pragma once
// Awaitable forms of the engine's frame routines and asynchronous operations.
#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"

namespace CoroutineExtensions {

// Runs `routine` on `behaviour` and completes with true when it has ended. A
// routine stopped before its end (its behaviour disabled or destroyed) or
// ended by an error leaves the task incomplete.
engine::Task<bool> RunAsTask(engine::Behaviour& behaviour, engine::Task<> routine);

}  // namespace CoroutineExtensions

namespace AsyncOperationExtension {

// Completes with the operation once it is done.
engine::Task<engine::AsyncOperation> GetAwaiter(engine::AsyncOperation operation);

}  // namespace AsyncOperationExtension
