/*
 * Reads a text below the assets folder afresh on each call, logging a failure here so that callers
 * need only handle none.
 */
#include "engine/io/Resources.h"

#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"

namespace engine::Resources {

std::optional<std::string> ReadText(const std::string& path) {
  std::optional<std::string> text = File::ReadAllText(File::Combine(Application::assetsPath(), path));
  if (!text) Log::Error("The asset " + path + " could not be read.");
  return text;
}

}  // namespace engine::Resources
