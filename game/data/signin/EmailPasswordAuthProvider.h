#pragma once
// Linking an e-mail address and password. The credentials are held in memory
// only, set by the account screen just before a link; never stored or logged.
#include "game/data/CairnAuthProvider.h"

class EmailPasswordAuthProvider final : public CairnAuthProvider {
 public:
  using CairnAuthProvider::CairnAuthProvider;

  std::string Name() const override { return "EmailPasswordAuthProvider"; }
  engine::Task<LinkResult> Link() override;
  engine::Task<bool> Unlink() override;
  engine::Task<std::unique_ptr<Cairn::CairnHttpClient>> Authenticate() override;

  void SetEmailAndPassword(std::string email, std::string password);

 private:
  bool IsSet() const;
  CairnHttp::AccountEmail Account() const { return {email, password}; }

  std::string email;
  std::string password;
};
