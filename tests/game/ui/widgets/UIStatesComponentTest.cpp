#include "game/ui/widgets/UIStatesComponent.h"

#include "game/ui/widgets/UIRefreshers.h"
#include "support/EngineTest.h"

namespace {

using engine::LogLevel;

class UIStatesComponentTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    element = engine::GameObject::Create("LockButton");
    states = element->AddComponent<UIStatesComponent>();
    padlock = engine::GameObject::Create("Padlock", &element->GetTransform());
  }
  std::shared_ptr<IUIRefresher> Activation(bool active) {
    return std::make_shared<UIObjectActivationRefresher>(padlock, active);
  }

  engine::GameObject* element = nullptr;
  engine::GameObject* padlock = nullptr;
  UIStatesComponent* states = nullptr;
};

TEST_F(UIStatesComponentTest, AStateAppliesItsRefreshersInOrderAndTwiceGivesTheSameResult) {
  states->_states[UIStateId::LOCKED].Refreshers = {Activation(false), Activation(true)};
  states->_states[UIStateId::UNLOCKED].Refreshers = {Activation(false)};
  states->SetState(UIStateId::UNLOCKED);
  EXPECT_FALSE(padlock->ActiveSelf());
  states->SetState(UIStateId::LOCKED);
  EXPECT_TRUE(padlock->ActiveSelf()) << "the later refresher of the list wins";
  states->SetState(UIStateId::LOCKED);
  EXPECT_TRUE(padlock->ActiveSelf());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(UIStatesComponentTest, AnEmptyStateChangesNothingAndLogsNothing) {
  states->_states[UIStateId::SELECTED];
  states->SetState(UIStateId::SELECTED);
  EXPECT_TRUE(padlock->ActiveSelf());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(UIStatesComponentTest, AMissingStateIsLoggedWithItsNameAndTheObjectsName) {
  states->SetState(UIStateId::FORESHADOWED);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"[IU] FORESHADOWED is not implemented in LockButton"}));
}

TEST_F(UIStatesComponentTest, ARefresherWhoseTargetIsGoneChangesNothing) {
  states->_states[UIStateId::LOCKED].Refreshers = {Activation(false)};
  engine::Object::Destroy(padlock);
  Frame();
  states->SetState(UIStateId::LOCKED);
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
