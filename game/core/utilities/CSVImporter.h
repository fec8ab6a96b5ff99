#pragma once
// Downloads a JSON document (a spreadsheet published as a web endpoint) and
// reads it into a record of the caller's type. Despite the name the body is
// JSON. Every failure is logged and gives the default of T: the caller
// cannot tell a failure from a document holding the default.
//
// Only HTTPS addresses are fetched, except on the loopback host (local test
// servers). The success line gives the body's size, never the body: a sheet
// can hold anything.
#include <string>

#include "engine/async/Task.h"
#include "engine/json/Json.h"
#include "game/core/platform/WebRequest.h"

class CSVImporter {
 public:
  template <class T>
  static engine::Task<T> ImportGoogleSheetAsync(std::string getRequest);

 private:
  // False (with the error logged) for an address that may not be fetched.
  static bool IsAllowedAddress(const std::string& url);
  // True for a request whose body is to be parsed; false (with the error logged) otherwise.
  static bool CheckDownload(const FinishedWebRequest& request);
  static void LogParsed(const std::string& body);
  static void LogDeserializationError(const std::string& message, const std::string& body);
};

template <class T>
engine::Task<T> CSVImporter::ImportGoogleSheetAsync(std::string getRequest) {
  if (!IsAllowedAddress(getRequest)) co_return T{};
  FinishedWebRequest request = co_await WebRequest::GetAsync(std::move(getRequest));
  if (!CheckDownload(request)) co_return T{};
  std::string error;
  auto json = engine::json::Parse(request.text, &error);
  if (!json) {
    LogDeserializationError(error, request.text);
    co_return T{};
  }
  engine::json::ReadResult result;
  T value = engine::json::FromJson<T>(*json, &result);
  if (!result) {
    LogDeserializationError(result.errors.front(), request.text);
    co_return T{};
  }
  LogParsed(request.text);
  co_return value;
}
