#pragma once
// Which text of a live-ops document is used, in order: the download, the
// cache file, the build default, else nothing. A text is used only when it
// reads as a document; only a downloaded text that reads is written to the
// cache (when it changed), so garbage from the service never replaces the
// last good document. Each step that fails says so once in the log.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/async/Task.h"
#include "engine/log/Log.h"
#include "game/liveops/sdk/CacheSystem.h"
#include "game/liveops/sdk/ConfigLoader.h"
#include "game/sdk/CalibrexNetwork.h"

enum class DocumentSource { Download, Cache, BuildDefault, None };

template <class Document>
struct ChosenDocument {
  std::optional<Document> document;  // none when no text read
  std::string text;                  // the text it was read from
  DocumentSource source = DocumentSource::None;
};

namespace DocumentChain {

// `read(text, &error)` gives the document of a text or none with the reason;
// `what` names the document in the log ("offers document", "shop catalogue").
template <class Document, class Read>
ChosenDocument<Document> Choose(const Live::ConfigResponse& download, CacheSystem& cache,
                                const std::string& buildDefault, Read read, std::string_view what) {
  ChosenDocument<Document> chosen;
  auto take = [&](std::string text, DocumentSource source, const std::string& from) {
    if (text.empty()) return false;
    std::string error;
    chosen.document = read(text, &error);
    if (!chosen.document) {
      engine::Log::Error("OrvaneLive: unable to deserialize the config. using a default one (the " + std::string(what) +
                         " from " + from + ": " + error + ")");
      return false;
    }
    chosen.text = std::move(text);
    chosen.source = source;
    return true;
  };
  const std::string address = Calibrex::Network::WebRequest::WithoutQuery(download.url);
  // A failed download has said why already; an empty answer says nothing else.
  if (download.errorMessage.empty() && download.json.empty())
    engine::Log::Error("OrvaneLive: the " + std::string(what) + " from " + address + " is empty; the cache is used");
  if (take(download.json, DocumentSource::Download, address)) {
    cache.UpdateCacheIfNeeded(chosen.text);
    return chosen;
  }
  if (take(cache.ReadCache(), DocumentSource::Cache, cache.FilePath())) return chosen;
  if (take(buildDefault, DocumentSource::BuildDefault, "the build default")) return chosen;
  return chosen;
}

// Downloads `url` (none when empty: no service is set) and chooses the text as above.
template <class Document, class Read>
engine::Task<std::pair<Live::ConfigResponse, ChosenDocument<Document>>> LoadAsync(std::string url, CacheSystem& cache,
                                                                                   std::string buildDefault, Read read,
                                                                                   std::string what) {
  std::optional<Live::ConfigResponse> response;
  if (url.empty()) {
    response.emplace(-1, url);
    response->errorMessage = "OrvaneLive: no live-ops service is set; the " + what + " is not downloaded";
    engine::Log::Info(response->errorMessage);
  } else {
    response.emplace(co_await ConfigLoader::GetConfigAsync(url, -1));
  }
  ChosenDocument<Document> chosen = Choose<Document>(*response, cache, buildDefault, read, what);
  co_return std::pair{std::move(*response), std::move(chosen)};
}

}  // namespace DocumentChain
