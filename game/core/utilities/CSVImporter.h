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
#include "engine/net/WebClient.h"

class CSVImporter {
 public:
  template <class T>
  static engine::Task<T> ImportGoogleSheetAsync(std::string getRequest);

  // False (with the error logged) for an address that may not be fetched.
  static bool IsAllowedAddress(const std::string& url);
  // True for an answer whose body is to be parsed; false (with the error logged) otherwise.
  static bool CheckDownload(const engine::WebResponse& response);
  static void LogParsed(const std::string& body);
  static void LogDeserializationError(const std::string& message, const std::string& body);
};

template <class T>
engine::Task<T> CSVImporter::ImportGoogleSheetAsync(std::string getRequest) {
  if (!IsAllowedAddress(getRequest)) co_return T{};
  engine::WebClient client;  // lives in this frame until the answer has been read
  engine::WebRequest request;
  request.url = std::move(getRequest);
  engine::WebResponse response;
  try {
    response = co_await client.SendAsync(std::move(request));
  } catch (const engine::WebException& e) {
    response.error = e.Error();
    response.errorMessage = e.what();
  }
  if (!CheckDownload(response)) co_return T{};
  std::string error;
  auto json = engine::json::Parse(response.body, &error);
  if (!json) {
    LogDeserializationError(error, response.body);
    co_return T{};
  }
  engine::json::ReadResult result;
  T value = engine::json::FromJson<T>(*json, &result);
  if (!result) {
    LogDeserializationError(result.errors.front(), response.body);
    co_return T{};
  }
  LogParsed(response.body);
  co_return value;
}
