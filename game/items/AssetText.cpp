/*
 * Joins the path to the application's assets folder and passes the read result on, logging an
 * error when it is empty.
 */
#include "game/items/AssetText.h"

#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"

namespace AssetText {

std::optional<std::string> Read(const std::string& path) {
  auto text = engine::File::ReadAllText(engine::File::Combine(engine::Application::assetsPath(), path));
  if (!text) engine::Log::Error("The asset " + path + " is missing.");
  return text;
}

}  // namespace AssetText
