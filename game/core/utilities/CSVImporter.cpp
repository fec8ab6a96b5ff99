/*
 * Backs the download template with its address check, its request check and its log lines; the
 * template runs the two checks in that order and gives up at the first that fails.
 */
#include "game/core/utilities/CSVImporter.h"

#include "engine/log/Log.h"
#include "engine/net/WebRequest.h"

bool CSVImporter::IsAllowedAddress(const std::string& url) {
  if (url.rfind("https://", 0) == 0) return true;
  if (url.rfind("http://", 0) == 0 && engine::IsLoopbackOrigin(std::string_view(url).substr(7))) return true;
  engine::Log::Error("Error downloading CSV: only https addresses are fetched");
  return false;
}

bool CSVImporter::CheckDownload(const FinishedWebRequest& request) {
  if (!WebRequest::HadErrors(request)) return true;
  engine::Log::Error("Error downloading CSV: " + request.error);
  return false;
}

void CSVImporter::LogParsed(const std::string& body) {
  engine::Log::Info("Successfully parsed " + std::to_string(body.size()) + " bytes");
}

void CSVImporter::LogDeserializationError(const std::string& message, const std::string& body) {
  // The cut at 500 characters takes a shorter body whole; the dots are added either way.
  engine::Log::Error("JSON deserialization error: " + message +
                     "\nPlease check that the JSON structure matches the record class mapping. Content received: " +
                     body.substr(0, 500) + "...");
}
