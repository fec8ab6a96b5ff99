#pragma once
// Authored vectors are written as number arrays: [x, y] and [x, y, z]. A
// vector with fewer numbers than its axes keeps the missing axes' values, so
// a 2D offset reads into a 3D scale without surprise.
#include <string>

#include "engine/core/Math.h"
#include "engine/json/Json.h"

namespace engine::json::detail {

template <class V, size_t N>
struct VectorCodec {
  static float& Axis(V& value, size_t i) {
    if constexpr (N > 2) {
      if (i == 2) return value.z;
    }
    return i == 0 ? value.x : value.y;
  }
  static Json Write(const V& value, const WriteOptions&) {
    Json out = Json::array();
    for (size_t i = 0; i < N; ++i) out.push_back(Axis(const_cast<V&>(value), i));
    return out;
  }
  static bool Read(const Json& in, V& value, const ReadOptions& options, ReadResult& result, const Path& path) {
    bool numbers = in.is_array() && in.size() <= N;
    for (size_t i = 0; numbers && i < in.size(); ++i) numbers = in[i].is_number();
    if (!numbers) {
      Report(result, options, path, "expected an array of at most " + std::to_string(N) + " numbers, got " + in.dump());
      return false;
    }
    for (size_t i = 0; i < in.size(); ++i) Axis(value, i) = in[i].get<float>();
    return true;
  }
};

}  // namespace engine::json::detail

template <>
struct engine::json::Codec<engine::Vector2> : engine::json::detail::VectorCodec<engine::Vector2, 2> {};
template <>
struct engine::json::Codec<engine::Vector3> : engine::json::detail::VectorCodec<engine::Vector3, 3> {};
