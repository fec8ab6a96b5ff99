#pragma once

namespace Cairn {

// What the transport needs of the session layer. ReAuthenticate runs on the main
// thread once per unauthenticated answer, before that call fails: it must start
// a new sign-in and return at once, and must not throw (a failure it raises
// reaches the caller in place of the API error).
class ICairnCallbacks {
 public:
  virtual ~ICairnCallbacks() = default;
  virtual void ReAuthenticate() = 0;
};

}  // namespace Cairn
