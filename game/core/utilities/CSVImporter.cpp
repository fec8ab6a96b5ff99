#include "game/core/utilities/CSVImporter.h"

#include "engine/log/Log.h"

namespace {

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

bool CSVImporter::IsAllowedAddress(const std::string& url) {
  if (StartsWith(url, "https://") || StartsWith(url, "http://127.0.0.1:") || StartsWith(url, "http://127.0.0.1/") ||
      StartsWith(url, "http://localhost:") || StartsWith(url, "http://localhost/"))
    return true;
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
  engine::Log::Error("JSON deserialization error: " + message +
                     "\nPlease check that the JSON structure matches the record class mapping. Content received: " +
                     body.substr(0, 500) + "...");
}
