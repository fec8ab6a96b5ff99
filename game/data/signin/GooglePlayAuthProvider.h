#pragma once
// Google Play Games: the player signs in to Play Games, which hands out a
// server authorisation code that our server checks. The code is never logged.
#include "game/data/CairnAuthProvider.h"

class GooglePlayAuthProvider final : public CairnAuthProvider {
 public:
  using CairnAuthProvider::CairnAuthProvider;

  std::string Name() const override { return "GooglePlayAuthProvider"; }
  engine::Task<LinkResult> Link() override;
  engine::Task<bool> Unlink() override;
  engine::Task<std::unique_ptr<Cairn::CairnHttpClient>> Authenticate() override;

  engine::Task<bool> EnsureLogin();
  engine::Task<std::string> GetServerToken();
};
