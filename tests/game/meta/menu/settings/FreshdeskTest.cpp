// The support link: the authored site's home page with the player's values
// escaped, so that a value can neither add a query member nor end the address.
#include "game/meta/menu/settings/Freshdesk.h"

#include <gtest/gtest.h>

#include "engine/loop/Application.h"
#include "support/EngineTest.h"

namespace {

class FreshdeskTest : public testing_support::EngineTest {};

TEST_F(FreshdeskTest, TheLinkCarriesEveryValueEscapedAndOpensInTheBrowser) {
  engine::Application::SetVersion("1.4.2");
  EXPECT_EQ(Freshdesk::GetLink("Free"), "https://brassmoor.support.brassmoor.test/support/home"
                                        "?user_id=&platform=LinuxPlayer&version=1.4.2&paidStatus=Free");
  engine::Application::SetVersion("2.0&paidStatus=Paid #x");
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  Freshdesk::OpenLink("Paid");
  EXPECT_EQ(engine::Application::lastOpenedURL(),
            "https://brassmoor.support.brassmoor.test/support/home"
            "?user_id=&platform=Android&version=2.0%26paidStatus%3DPaid%20%23x&paidStatus=Paid");
}

}  // namespace
