/*
 * Checks that an element changes its look by state. A state holds a list of refreshers; SetState
 * finds the state and runs its list in order, and a refresher changes one property of its target,
 * such as activation, sprite, colour, material or translated text. The values can come from
 * variables that several elements share. An empty state is valid and silent, while a missing one
 * is logged as an error.
 */
#include "game/ui/widgets/UIStatesComponent.h"

#include "engine/ui/Image.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Text.h"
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
  // The refreshers all share one target, so two with opposite flags in a list reveal the order in
  // which they run.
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
  // UNLOCKED goes first to hide the padlock, which starts out active; otherwise the check after
  // LOCKED could pass without anything having happened.
  states->SetState(UIStateId::UNLOCKED);
  EXPECT_FALSE(padlock->ActiveSelf());
  states->SetState(UIStateId::LOCKED);
  EXPECT_TRUE(padlock->ActiveSelf()) << "the later refresher of the list wins";
  states->SetState(UIStateId::LOCKED);
  EXPECT_TRUE(padlock->ActiveSelf());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(UIStatesComponentTest, AnEmptyStateChangesNothingAndLogsNothing) {
  // Indexing alone creates the entry, so the state exists with an empty list, unlike the missing
  // state in the next test.
  states->_states[UIStateId::SELECTED];
  states->SetState(UIStateId::SELECTED);
  EXPECT_TRUE(padlock->ActiveSelf());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(UIStatesComponentTest, AMissingStateIsLoggedWithItsNameAndTheObjectsName) {
  states->SetState(UIStateId::FORESHADOWED);
  // Compares the whole list of errors, so a second entry would fail the test as well.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"[IU] FORESHADOWED is not implemented in LockButton"}));
}

TEST_F(UIStatesComponentTest, ARefresherWhoseTargetIsGoneChangesNothing) {
  states->_states[UIStateId::LOCKED].Refreshers = {Activation(false)};
  // The refresher keeps its reference to the padlock. The frame lets the destruction finish, so
  // the refresher meets a target that is gone and has to skip it.
  engine::Object::Destroy(padlock);
  Frame();
  states->SetState(UIStateId::LOCKED);
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace

namespace {

TEST_F(UIStatesComponentTest, ElementsSharingAVariableShowTheSameValue) {
  // One variable colours both the images and the labels of all three elements, so changing the
  // tint in one place would change six targets.
  auto lockedTint = std::make_shared<const ColorScriptableVariable>(engine::Color(0.2f, 0.2f, 0.2f));
  auto padlockSprite = std::make_shared<const SpriteScriptableVariable>("Padlock");
  auto greyMaterial = std::make_shared<const MaterialScriptableVariable>(std::make_shared<engine::Material>("Grey"));
  std::vector<engine::Image*> images;
  std::vector<engine::Text*> labels;
  std::vector<UIStatesComponent*> elements;
  for (int i = 0; i < 3; ++i) {
    auto* go = engine::GameObject::Create("Tab" + std::to_string(i));
    images.push_back(go->AddComponent<engine::Image>());
    labels.push_back(engine::GameObject::Create("Label", &go->GetTransform())->AddComponent<engine::Text>());
    auto* s = go->AddComponent<UIStatesComponent>();
    s->_states[UIStateId::LOCKED].Refreshers = {
        std::make_shared<UISpriteRefresher>(images.back(), padlockSprite),
        std::make_shared<UIImageColorRefresher>(images.back(), lockedTint),
        std::make_shared<UIImageMaterialRefresher>(images.back(), greyMaterial),
        std::make_shared<UITextColorRefresher>(labels.back(), lockedTint),
    };
    elements.push_back(s);
  }
  for (UIStatesComponent* s : elements) s->SetState(UIStateId::LOCKED);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(images[i]->sprite, "Padlock");
    EXPECT_EQ(images[i]->color, lockedTint->Value());
    // The elements use the very material the variable holds, not an equal copy.
    EXPECT_EQ(images[i]->GetMaterial(), greyMaterial->Value());
    EXPECT_EQ(labels[i]->color, lockedTint->Value());
  }
}

TEST_F(UIStatesComponentTest, RefreshersWithoutATargetOrVariableChangeNothing) {
  auto* image = element->AddComponent<engine::Image>();
  // Three incomplete entries: a refresher without a variable, one without a target, and an empty
  // place in the list. SetState has to pass over each of them without a crash or a log entry.
  states->_states[UIStateId::SELECTED].Refreshers = {
      std::make_shared<UISpriteRefresher>(image, nullptr),
      std::make_shared<UIImageColorRefresher>(nullptr, std::make_shared<const ColorScriptableVariable>()),
      nullptr,
  };
  states->SetState(UIStateId::SELECTED);
  EXPECT_EQ(image->sprite, "");
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace

namespace {

TEST_F(UIStatesComponentTest, TheLocalizationRefresherTranslatesItsNewKey) {
  // The language is chosen before the state is set, because the text is translated when the
  // refresher runs.
  engine::Platform::SetSystemLanguage(engine::SystemLanguage::French);
  auto* label = element->AddComponent<engine::Text>();
  auto* translator = element->AddComponent<Orvane::Distribution::Translator>();
  auto closeKey = std::make_shared<const StringScriptableVariable>("l_close");
  states->_states[UIStateId::UNLOCKED].Refreshers = {std::make_shared<UILocalizationRefresher>(translator, closeKey)};
  states->SetState(UIStateId::UNLOCKED);
  EXPECT_EQ(translator->key, "l_close");
  // No frame has passed since SetState, so the refresher must have the label translated at once
  // and not only store the key.
  EXPECT_EQ(label->GetText(), "Fermer");
}

}  // namespace
