#pragma once
// Records of remote configuration, the update check, service checks and the debug
// and code-generation test calls.
//
// Plain data with fixed JSON member names (ApiJson gives the wire rules). A text,
// list, map or nested record that is none is left out of a written body; the
// empty record holds empty lists and maps. Unix times are 64-bit seconds.
#include "game/server/records/ApiRecord.h"

namespace CairnHttp {

// Enumeration of what an update check asks of the client.
enum class UpdateCheckAction : int32_t {
  FORCE = 0,
  RECOMMEND = 1,
  NONE = 2,
};

// Enumeration of the platforms of the update check.
enum class UpdateCheckPlatform : int32_t {
  ANDROID = 0,
  IOS = 1,
};

// The test enumeration.
enum class EnumValue : int32_t {
  ENUM_VAL_1 = 0,
  ENUM_VAL_2 = 1,
};

// Body of `GetOrvaneCalibrexConfigAsync` and `GetOrvaneCalibrexConfigWithFallbackAsync`: the
// configuration id and the feature id.
struct GetOrvaneCalibrexConfigReq {
  std::optional<std::string> ConfigId;
  std::optional<std::string> FeatureId;

  bool operator==(const GetOrvaneCalibrexConfigReq&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("config_id", &GetOrvaneCalibrexConfigReq::ConfigId),
                      Field("feature_id", &GetOrvaneCalibrexConfigReq::FeatureId)};
  }
};

// Response of the same two operations: the configuration id and the configuration itself as a JSON
// text.
struct GetOrvaneCalibrexConfigResp {
  std::optional<std::string> ConfigId;
  std::optional<std::string> ConfigJson;

  bool operator==(const GetOrvaneCalibrexConfigResp&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("config_id", &GetOrvaneCalibrexConfigResp::ConfigId),
                      Field("config_json", &GetOrvaneCalibrexConfigResp::ConfigJson)};
  }
};

// Body of `SetOrvaneCalibrexConfigDebugAsync`: the configuration id and the configuration as a JSON
// text.
struct SetOrvaneCalibrexConfigReq {
  std::optional<std::string> ConfigId;
  std::optional<std::string> ConfigJson;

  bool operator==(const SetOrvaneCalibrexConfigReq&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("config_id", &SetOrvaneCalibrexConfigReq::ConfigId),
                      Field("config_json", &SetOrvaneCalibrexConfigReq::ConfigJson)};
  }
};

// Response of `SetOrvaneCalibrexConfigDebugAsync`, with the same two fields.
struct SetOrvaneCalibrexConfigResp {
  std::optional<std::string> ConfigId;
  std::optional<std::string> ConfigJson;

  bool operator==(const SetOrvaneCalibrexConfigResp&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("config_id", &SetOrvaneCalibrexConfigResp::ConfigId),
                      Field("config_json", &SetOrvaneCalibrexConfigResp::ConfigJson)};
  }
};

// Body of `UpdateCheckAsync`: the platform and the installed version as text.
struct UpdateCheckRequest {
  CairnHttp::UpdateCheckPlatform Platform = CairnHttp::UpdateCheckPlatform{};
  std::optional<std::string> CurrentVersion;

  bool operator==(const UpdateCheckRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("platform", &UpdateCheckRequest::Platform),
                      Field("current_version", &UpdateCheckRequest::CurrentVersion)};
  }
};

// Response of `UpdateCheckAsync`: the address where the update is found and the action the client
// is to take.
struct UpdateCheckResponse {
  std::optional<std::string> UpdateUrl;
  CairnHttp::UpdateCheckAction Action = CairnHttp::UpdateCheckAction{};

  bool operator==(const UpdateCheckResponse&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("update_url", &UpdateCheckResponse::UpdateUrl),
                      Field("action", &UpdateCheckResponse::Action)};
  }
};

// Body of `AddUpdateCheckRuleAsync` and `RemoveUpdateCheckRuleAsync`: a rule that applies an action
// to the versions from `VersionStart` to `VersionEnd` on one platform.
struct UpdateCheckRuleRequest {
  CairnHttp::UpdateCheckPlatform Platform = CairnHttp::UpdateCheckPlatform{};
  std::optional<std::string> VersionStart;
  std::optional<std::string> VersionEnd;
  CairnHttp::UpdateCheckAction Action = CairnHttp::UpdateCheckAction{};

  bool operator==(const UpdateCheckRuleRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("platform", &UpdateCheckRuleRequest::Platform),
                      Field("version_start", &UpdateCheckRuleRequest::VersionStart),
                      Field("version_end", &UpdateCheckRuleRequest::VersionEnd),
                      Field("action", &UpdateCheckRuleRequest::Action)};
  }
};

// A single boolean. Response of `AddUpdateCheckRuleAsync`, `RemoveUpdateCheckRuleAsync` and
// `ClearAllUpdateCheckRulesAsync`.
struct BoolValue {
  bool Value = false;

  bool operator==(const BoolValue&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("value", &BoolValue::Value)}; }
};

// A single text. Response of `VersionAsync` (the server's version).
struct StringValue {
  std::optional<std::string> Value;

  bool operator==(const StringValue&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("value", &StringValue::Value)}; }
};

// The server's current time in Unix seconds. Response of `ServerTimeAsync`.
struct ServerTime {
  int64_t EpochSeconds = 0;

  bool operator==(const ServerTime&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("epoch_seconds", &ServerTime::EpochSeconds)}; }
};

// Response of `EchoAsync`: a list of IP address texts.
struct EchoResponse {
  std::optional<std::vector<std::string>> Ips = std::vector<std::string>{};

  bool operator==(const EchoResponse&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("ips", &EchoResponse::Ips)}; }
};

// Request of `SleepAsync`. It is never written as a JSON body: `Duration` goes into the query as
// "duration", always (a plain integer).
struct SleepReq {
  int32_t Duration = 0;

  bool operator==(const SleepReq&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("duration", &SleepReq::Duration)}; }
};

// One reward item known to the server: identifier, description and version, all text. Element of
// the lists below.
struct RewardItem {
  std::optional<std::string> Identifier;
  std::optional<std::string> Description;
  std::optional<std::string> Version;

  bool operator==(const RewardItem&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("identifier", &RewardItem::Identifier), Field("description", &RewardItem::Description),
                      Field("version", &RewardItem::Version)};
  }
};

// Body of `AddRewardItemsDebugAsync`: the reward items to add.
struct AddRewardItemsDebugReq {
  std::optional<std::vector<CairnHttp::RewardItem>> RewardItems = std::vector<CairnHttp::RewardItem>{};

  bool operator==(const AddRewardItemsDebugReq&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("reward_items", &AddRewardItemsDebugReq::RewardItems)}; }
};

// Response of `AddRewardItemsDebugAsync`: the reward items.
struct AddRewardItemsDebugResp {
  std::optional<std::vector<CairnHttp::RewardItem>> RewardItems = std::vector<CairnHttp::RewardItem>{};

  bool operator==(const AddRewardItemsDebugResp&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("reward_items", &AddRewardItemsDebugResp::RewardItems)}; }
};

// Body of `DeleteRewardItemsDebugAsync`: the identifiers of the reward items to delete.
struct DeleteRewardItemsDebugReq {
  std::optional<std::vector<std::string>> Identifiers = std::vector<std::string>{};

  bool operator==(const DeleteRewardItemsDebugReq&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("identifiers", &DeleteRewardItemsDebugReq::Identifiers)}; }
};

// Response of `DeleteRewardItemsDebugAsync`: the reward items.
struct DeleteRewardItemsDebugResp {
  std::optional<std::vector<CairnHttp::RewardItem>> RewardItems = std::vector<CairnHttp::RewardItem>{};

  bool operator==(const DeleteRewardItemsDebugResp&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("reward_items", &DeleteRewardItemsDebugResp::RewardItems)}; }
};

// Body of `OneSignalSendStringNotificationDebugAsync`: the notification content as a map from text
// to text.
struct OneSignalSendStringNotificationDebugRequest {
  std::optional<Map<std::string>> Content = Map<std::string>{};

  bool operator==(const OneSignalSendStringNotificationDebugRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("content", &OneSignalSendStringNotificationDebugRequest::Content)};
  }
};

// Its response; it has no fields.
struct OneSignalSendStringNotificationDebugResponse {
  bool operator==(const OneSignalSendStringNotificationDebugResponse&) const = default;
  static constexpr auto Fields() { return std::tuple{}; }
};

// Body of `OneSignalSendTemplateNotificationDebugAsync`: tags as a map from text to text and the id
// of the notification template.
struct OneSignalSendTemplateNotificationDebugRequest {
  std::optional<Map<std::string>> Tags = Map<std::string>{};
  std::optional<std::string> TemplateId;

  bool operator==(const OneSignalSendTemplateNotificationDebugRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("tags", &OneSignalSendTemplateNotificationDebugRequest::Tags),
                      Field("template_id", &OneSignalSendTemplateNotificationDebugRequest::TemplateId)};
  }
};

// Its response; it has no fields.
struct OneSignalSendTemplateNotificationDebugResponse {
  bool operator==(const OneSignalSendTemplateNotificationDebugResponse&) const = default;
  static constexpr auto Fields() { return std::tuple{}; }
};

// The Unix time in seconds of the last subscription reward given; no operation sends it.
struct SubscriptionsSetLastRewardGivenUnixDebugReq {
  int64_t LastGivenUnix = 0;

  bool operator==(const SubscriptionsSetLastRewardGivenUnixDebugReq&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("last_given_unix", &SubscriptionsSetLastRewardGivenUnixDebugReq::LastGivenUnix)};
  }
};

// A remote procedure call: its id, its payload as text and an HTTP key text, all supplied by the
// caller. Nested in `GenericRpcMessageContainer`.
struct Rpc {
  std::optional<std::string> Id;
  std::optional<std::string> Payload;
  std::optional<std::string> HttpKey;

  bool operator==(const Rpc&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("id", &Rpc::Id), Field("payload", &Rpc::Payload), Field("http_key", &Rpc::HttpKey)};
  }
};

// Body of `CodegenAsync`: one `Rpc`.
struct GenericRpcMessageContainer {
  std::optional<CairnHttp::Rpc> Rpc;

  bool operator==(const GenericRpcMessageContainer&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("rpc", &GenericRpcMessageContainer::Rpc)}; }
};

// The nested test record: a map from text to 64-bit integer, a list of texts, a 32-bit and a 64-bit
// integer.
struct CodegenEchoSubMessage {
  std::optional<Map<int64_t>> StringInt64Map = Map<int64_t>{};
  std::optional<std::vector<std::string>> RepeatedString = std::vector<std::string>{};
  int32_t Int32Field = 0;
  int64_t Int64Field = 0;

  bool operator==(const CodegenEchoSubMessage&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("string_int64_map", &CodegenEchoSubMessage::StringInt64Map),
                      Field("repeated_string", &CodegenEchoSubMessage::RepeatedString),
                      Field("int32_field", &CodegenEchoSubMessage::Int32Field),
                      Field("int64_field", &CodegenEchoSubMessage::Int64Field)};
  }
};

// Body and response of `CodeGenEchoAsync`. It holds one field of each shape: two nested
// `CodegenEchoSubMessage` records (one meant to stay null, one filled), seven maps keyed by text
// (to text, 32-bit and 64-bit integers, doubles, booleans, `CodegenEchoSubMessage` and
// `EnumValue`), and for each of 32-bit integers, 64-bit integers, booleans, doubles,
// `CodegenEchoSubMessage`, text and `EnumValue` three lists meant to hold no, one and several
// elements, then plain values meant to stay at their zero value, an empty text, and filled plain
// values including an `EnumValue`. The names say what each field is meant to hold in a test; the
// record itself imposes nothing. A number or boolean field whose name begins with null is still a
// plain value and is therefore always written.
struct CodegenEchoMessage {
  std::optional<CairnHttp::CodegenEchoSubMessage> NullMessage;
  std::optional<CairnHttp::CodegenEchoSubMessage> FilledMessage;
  std::optional<Map<std::string>> StringStringMap = Map<std::string>{};
  std::optional<Map<int32_t>> StringInt32Map = Map<int32_t>{};
  std::optional<Map<int64_t>> StringInt64Map = Map<int64_t>{};
  std::optional<Map<double>> StringDoubleMap = Map<double>{};
  std::optional<Map<bool>> StringBoolMap = Map<bool>{};
  std::optional<Map<CairnHttp::CodegenEchoSubMessage>> StringMessageMap = Map<CairnHttp::CodegenEchoSubMessage>{};
  std::optional<Map<CairnHttp::EnumValue>> StringEnumMap = Map<CairnHttp::EnumValue>{};
  std::optional<std::vector<int32_t>> Int32ListEmpty = std::vector<int32_t>{};
  std::optional<std::vector<int32_t>> Int32ListSingleItem = std::vector<int32_t>{};
  std::optional<std::vector<int32_t>> Int32ListMultiItem = std::vector<int32_t>{};
  std::optional<std::vector<int64_t>> Int64ListEmpty = std::vector<int64_t>{};
  std::optional<std::vector<int64_t>> Int64ListSingleItem = std::vector<int64_t>{};
  std::optional<std::vector<int64_t>> Int64ListMultiItem = std::vector<int64_t>{};
  std::optional<std::vector<bool>> BoolListEmpty = std::vector<bool>{};
  std::optional<std::vector<bool>> BoolListSingleItem = std::vector<bool>{};
  std::optional<std::vector<bool>> BoolListMultiItem = std::vector<bool>{};
  std::optional<std::vector<double>> DoubleListEmpty = std::vector<double>{};
  std::optional<std::vector<double>> DoubleListSingleItem = std::vector<double>{};
  std::optional<std::vector<double>> DoubleListMultiItem = std::vector<double>{};
  std::optional<std::vector<CairnHttp::CodegenEchoSubMessage>> MessageListEmpty =
      std::vector<CairnHttp::CodegenEchoSubMessage>{};
  std::optional<std::vector<CairnHttp::CodegenEchoSubMessage>> MessageListSingleItem =
      std::vector<CairnHttp::CodegenEchoSubMessage>{};
  std::optional<std::vector<CairnHttp::CodegenEchoSubMessage>> MessageListMultiItem =
      std::vector<CairnHttp::CodegenEchoSubMessage>{};
  std::optional<std::vector<std::string>> StringListEmpty = std::vector<std::string>{};
  std::optional<std::vector<std::string>> StringListSingleItem = std::vector<std::string>{};
  std::optional<std::vector<std::string>> StringListMultiItem = std::vector<std::string>{};
  std::optional<std::vector<CairnHttp::EnumValue>> EnumListEmpty = std::vector<CairnHttp::EnumValue>{};
  std::optional<std::vector<CairnHttp::EnumValue>> EnumListSingleItem = std::vector<CairnHttp::EnumValue>{};
  std::optional<std::vector<CairnHttp::EnumValue>> EnumListMultiItem = std::vector<CairnHttp::EnumValue>{};
  std::optional<std::string> NullString;
  int32_t NullInt32 = 0;
  int64_t NullInt64 = 0;
  bool NullBool = false;
  double NullDouble = 0;
  std::optional<std::string> EmptyString;
  std::optional<std::string> FilledString;
  int32_t FilledInt32 = 0;
  int64_t FilledInt64 = 0;
  bool FilledBool = false;
  double FilledDouble = 0;
  CairnHttp::EnumValue FilledEnum = CairnHttp::EnumValue{};

  bool operator==(const CodegenEchoMessage&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("null_message", &CodegenEchoMessage::NullMessage),
                      Field("filled_message", &CodegenEchoMessage::FilledMessage),
                      Field("string_string_map", &CodegenEchoMessage::StringStringMap),
                      Field("string_int32_map", &CodegenEchoMessage::StringInt32Map),
                      Field("string_int64_map", &CodegenEchoMessage::StringInt64Map),
                      Field("string_double_map", &CodegenEchoMessage::StringDoubleMap),
                      Field("string_bool_map", &CodegenEchoMessage::StringBoolMap),
                      Field("string_message_map", &CodegenEchoMessage::StringMessageMap),
                      Field("string_enum_map", &CodegenEchoMessage::StringEnumMap),
                      Field("int32_list_empty", &CodegenEchoMessage::Int32ListEmpty),
                      Field("int32_list_single_item", &CodegenEchoMessage::Int32ListSingleItem),
                      Field("int32_list_multi_item", &CodegenEchoMessage::Int32ListMultiItem),
                      Field("int64_list_empty", &CodegenEchoMessage::Int64ListEmpty),
                      Field("int64_list_single_item", &CodegenEchoMessage::Int64ListSingleItem),
                      Field("int64_list_multi_item", &CodegenEchoMessage::Int64ListMultiItem),
                      Field("bool_list_empty", &CodegenEchoMessage::BoolListEmpty),
                      Field("bool_list_single_item", &CodegenEchoMessage::BoolListSingleItem),
                      Field("bool_list_multi_item", &CodegenEchoMessage::BoolListMultiItem),
                      Field("double_list_empty", &CodegenEchoMessage::DoubleListEmpty),
                      Field("double_list_single_item", &CodegenEchoMessage::DoubleListSingleItem),
                      Field("double_list_multi_item", &CodegenEchoMessage::DoubleListMultiItem),
                      Field("message_list_empty", &CodegenEchoMessage::MessageListEmpty),
                      Field("message_list_single_item", &CodegenEchoMessage::MessageListSingleItem),
                      Field("message_list_multi_item", &CodegenEchoMessage::MessageListMultiItem),
                      Field("string_list_empty", &CodegenEchoMessage::StringListEmpty),
                      Field("string_list_single_item", &CodegenEchoMessage::StringListSingleItem),
                      Field("string_list_multi_item", &CodegenEchoMessage::StringListMultiItem),
                      Field("enum_list_empty", &CodegenEchoMessage::EnumListEmpty),
                      Field("enum_list_single_item", &CodegenEchoMessage::EnumListSingleItem),
                      Field("enum_list_multi_item", &CodegenEchoMessage::EnumListMultiItem),
                      Field("null_string", &CodegenEchoMessage::NullString),
                      Field("null_int32", &CodegenEchoMessage::NullInt32),
                      Field("null_int64", &CodegenEchoMessage::NullInt64),
                      Field("null_bool", &CodegenEchoMessage::NullBool),
                      Field("null_double", &CodegenEchoMessage::NullDouble),
                      Field("empty_string", &CodegenEchoMessage::EmptyString),
                      Field("filled_string", &CodegenEchoMessage::FilledString),
                      Field("filled_int32", &CodegenEchoMessage::FilledInt32),
                      Field("filled_int64", &CodegenEchoMessage::FilledInt64),
                      Field("filled_bool", &CodegenEchoMessage::FilledBool),
                      Field("filled_double", &CodegenEchoMessage::FilledDouble),
                      Field("filled_enum", &CodegenEchoMessage::FilledEnum)};
  }
};

}  // namespace CairnHttp

template <>
struct engine::json::EnumNames<CairnHttp::UpdateCheckAction> {
  static constexpr std::array<std::pair<CairnHttp::UpdateCheckAction, std::string_view>, 3> values{{
      {CairnHttp::UpdateCheckAction::FORCE, "FORCE"},
      {CairnHttp::UpdateCheckAction::RECOMMEND, "RECOMMEND"},
      {CairnHttp::UpdateCheckAction::NONE, "NONE"},
  }};
};

template <>
struct engine::json::EnumNames<CairnHttp::UpdateCheckPlatform> {
  static constexpr std::array<std::pair<CairnHttp::UpdateCheckPlatform, std::string_view>, 2> values{{
      {CairnHttp::UpdateCheckPlatform::ANDROID, "ANDROID"},
      {CairnHttp::UpdateCheckPlatform::IOS, "IOS"},
  }};
};

template <>
struct engine::json::EnumNames<CairnHttp::EnumValue> {
  static constexpr std::array<std::pair<CairnHttp::EnumValue, std::string_view>, 2> values{{
      {CairnHttp::EnumValue::ENUM_VAL_1, "ENUM_VAL_1"},
      {CairnHttp::EnumValue::ENUM_VAL_2, "ENUM_VAL_2"},
  }};
};
