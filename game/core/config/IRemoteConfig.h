#pragma once
// Marker of a remote-configuration record: a plain class whose public members
// the publisher's SDK fills from the remote configuration. A new instance holds
// the defaults, which stand whenever the configuration has no value.
class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
};

// A record that switches an A/B test on or off.
class IABTest : public IRemoteConfig {
 public:
  virtual bool IsEnabled() const = 0;
};
