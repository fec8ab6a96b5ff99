/*
 * Checks the life of popups from request to close: queueing, priorities, reuse, the shared
 * backdrop, the back button and cancelling. Popup::New queues a request that the system builds in
 * a later frame, whereas Build on a builder opens it immediately. Independent requests open
 * together; priority requests wait until no popup is open and then come one at a time. Tests
 * advance frames and compare the active popups, the children of the popup root and the trace of
 * hooks. Closing can open the next waiting popup within the same call, so several tests look at
 * the state right after Close, without a frame between.
 */
#include <gtest/gtest.h>

#include "engine/async/Waits.h"
#include "game/ui/screens/APopupOpener.h"
#include "game/ui/screens/PopupFixture.h"

using namespace engine;
using testing_support::PopupA;
using testing_support::PopupB;
using testing_support::PopupC;
using testing_support::MissingPopup;
using testing_support::StickyPopup;

namespace {

class PopupSystemTest : public testing_support::PopupTest {};

using Names = std::vector<std::string>;

TEST_F(PopupSystemTest, IndependentRequestsOfOneFrameAreBuiltNextFrameLastQueuedFirst) {
  Popup::New<PopupA>("a");
  Popup::New<PopupB>("b");
  EXPECT_TRUE(Active().empty()) << "requests wait for the next step";
  Frame();
  // Built in reverse order of queueing, so the first request, A, is opened last and counts as the
  // newest.
  EXPECT_EQ(Active(), (Names{"PopupB(Clone)", "PopupA(Clone)"}));
  EXPECT_EQ(trace, (Names{"PopupB open", "PopupA open"}));
  // A is newest, on top, and owns the backdrop, which lies between the two.
  EXPECT_EQ(Children(), (Names{"PopupB(Clone)", "Backdrop", "PopupA(Clone)"}));
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 0))->GetName(), "PopupA(Clone)");
  EXPECT_EQ(HitOutsidePopups(), Backdrop()) << "the backdrop blocks input behind the popups";
}

TEST_F(PopupSystemTest, PriorityRequestsOpenOneAtATimeLowestFirstLaterQueuedFirstOnTies) {
  // Lower numbers open first. Q and R tie at 1 and R was queued later, so the order is R, Q, P.
  Popup::New<PopupA>("P").SetPriority(2);
  Popup::New<PopupB>("Q").SetPriority(1);
  Names seenAtRClose;
  // Captures the active list at the moment the callback runs, which shows that the next popup
  // opens before the close callback is called.
  Popup::New<PopupC>("R").SetPriority(1).OnClose([&](PopupC*) { seenAtRClose = Active(); });
  Frame();
  EXPECT_EQ(Active(), (Names{"PopupC(Clone)"}));
  EXPECT_EQ(system->WaitingPriorityCount(), 2u);
  Popup::Close("R");
  EXPECT_EQ(seenAtRClose, (Names{"PopupB(Clone)"})) << "Q opens inside R's close handling";
  Frame();
  Popup::Close("Q");
  // No frame has passed since Close: the next priority popup opens synchronously.
  EXPECT_EQ(Active(), (Names{"PopupA(Clone)"}));
  Popup::Close("P");
  EXPECT_TRUE(system->IsEmpty());
}

TEST_F(PopupSystemTest, APriorityRequestWaitsForEveryOpenPopupToClose) {
  Popup::New<PopupA>("a");
  Popup::New<PopupB>("b");
  Frame();
  Popup::New<PopupC>("p").SetPriority(0);
  Frame();
  EXPECT_EQ(system->WaitingPriorityCount(), 1u);
  Popup::Close("a");
  // One popup is still open, so the priority request keeps waiting even though another has closed.
  EXPECT_EQ(Active(), (Names{"PopupB(Clone)"}));
  Popup::Close("b");
  EXPECT_EQ(Active(), (Names{"PopupC(Clone)"}));
}

TEST_F(PopupSystemTest, AWaitingRequestStaysAheadOfANewOneOfTheSamePriority) {
  Popup::New<PopupA>("open");
  Frame();
  Popup::New<PopupB>("first").SetPriority(1);
  // This frame moves "first" into the waiting list before "second" is requested. Within one frame
  // the later request wins a tie; across frames the one already waiting does.
  Frame();
  Popup::New<PopupC>("second").SetPriority(1);
  Frame();
  Popup::Close("open");
  EXPECT_EQ(Active(), (Names{"PopupB(Clone)"}));
}

TEST_F(PopupSystemTest, APriorityRequestWithoutTemplateIsSkippedWithAnErrorAndTheNextOneOpens) {
  Popup::New<MissingPopup>("missing").SetPriority(0);
  Popup::New<PopupA>("next").SetPriority(5);
  Frame();
  // The failed request must not hold up the queue: the next one opens in the same step, with no
  // second frame.
  EXPECT_EQ(Active(), (Names{"PopupA(Clone)"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no template for the popup MissingPopup"));
}

TEST_F(PopupSystemTest, AMissingTemplateShowsNothingAndLeavesInputFree) {
  PopupBuilder<MissingPopup> builder = Popup::New<MissingPopup>();
  Frame();
  EXPECT_TRUE(system->IsEmpty());
  // The frame has already tried the queued request; building directly fails as well and returns
  // null.
  EXPECT_EQ(builder.Build(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MissingPopup"));
  EXPECT_EQ(HitOutsidePopups(), nullptr) << "no backdrop left blocking input";
}

TEST_F(PopupSystemTest, ReusingAnOpenPopupClosesResetsAndReopensItAsNewest) {
  auto builder = Popup::New<PopupA>("shop").SetReusable();
  int closedEvents = 0;
  builder.OnClose([&](PopupA*) { trace.push_back("close callback"); });
  Frame();
  PopupA* first = nullptr;
  ASSERT_TRUE(Popup::TryGetActive(first));
  Subscription s = first->Closed().Subscribe([&] { ++closedEvents; });
  // Held back because the reusable popup is open. It gets its chance in the short gap when Build
  // closes that popup in order to show it again.
  Popup::New<PopupC>("waiting").SetPriority(0);
  Frame();
  // Drops the entries of the first opening, so the trace holds just the events caused by Build.
  trace.clear();
  PopupA* again = builder.Build();
  EXPECT_EQ(again, first) << "the kept instance is shown again";
  EXPECT_EQ(first->resets, 1);
  EXPECT_EQ(closedEvents, 1);
  // The waiting priority popup opened inside the close; the reused one opened over it.
  EXPECT_EQ(trace, (Names{"PopupA close", "PopupC open", "close callback", "PopupA open"}));
  EXPECT_EQ(Active(), (Names{"PopupC(Clone)", "PopupA(Clone)"}));
}

TEST_F(PopupSystemTest, AClosedReusablePopupIsKeptInactiveAndDestroyedById) {
  auto builder = Popup::New<PopupA>("kept").SetReusable();
  Frame();
  PopupA* popup = nullptr;
  ASSERT_TRUE(Popup::TryGetActive(popup));
  // Unlike the raw pointer, the Ref can be tested after the popup is destroyed.
  Ref<PopupA> handle = popup;
  Popup::Close("kept");
  // Gives an end-of-frame destruction time to happen, so that a live handle afterwards proves the
  // popup was kept.
  Frame();
  ASSERT_TRUE(handle);
  EXPECT_FALSE(handle->GetGameObject().ActiveSelf());
  builder.Build();
  EXPECT_TRUE(handle->GetGameObject().ActiveSelf());
  Popup::Destroy("kept");
  // Destroying by id takes effect at once for the handle, even though the popup was open.
  EXPECT_FALSE(handle);
  EXPECT_TRUE(system->IsEmpty());
}

TEST_F(PopupSystemTest, TheBackdropGoesToTheNewestPopupThatUsesOneWithItsOwnUsage) {
  Popup::New<PopupA>("a").SetBackdrop(BackdropUsage::TriggerEvent);
  Frame();
  Popup::New<PopupB>("b");  // BlockRaycast by default
  Frame();
  Popup::New<PopupC>("c").SetBackdrop(BackdropUsage::None);
  Frame();
  // The backdrop lies directly below its owner B. C is newer but uses none, so it neither takes
  // the backdrop nor removes it.
  EXPECT_EQ(Children(), (Names{"PopupA(Clone)", "Backdrop", "PopupB(Clone)", "PopupC(Clone)"}));
  EXPECT_FALSE(system->_backdrop->Interactable());
  Popup::Close("b");
  Frame();
  // When B closes, ownership falls back to A, together with A's own usage: the backdrop becomes
  // clickable again.
  EXPECT_EQ(Children(), (Names{"Backdrop", "PopupA(Clone)", "PopupC(Clone)"}));
  EXPECT_TRUE(system->_backdrop->Interactable()) << "A's clickable backdrop";
  EventSystem::Tap(Screen(-400, -900));
  Frame();
  EXPECT_EQ(Active(), (Names{"PopupC(Clone)"})) << "a backdrop click closes its owner";
  EXPECT_EQ(HitOutsidePopups(), nullptr) << "C uses no backdrop: input passes";
  Popup::Close("c");
  EXPECT_TRUE(system->IsEmpty());
}

// Without a popup nothing covers the screen: the backdrop is hidden and the
// pointer reaches what lies under it.
TEST_F(PopupSystemTest, TheBackdropShowsOnlyWhileAPopupThatUsesOneIsOpen) {
  EXPECT_FALSE(Backdrop()->ActiveSelf());
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 0)), nullptr);
  Popup::New<PopupC>("c").SetBackdrop(BackdropUsage::None);
  Frame();
  EXPECT_FALSE(Backdrop()->ActiveSelf()) << "C uses none";
  // The newer popup uses a backdrop and so brings it up; closing that popup hides it again, since
  // C asks for none.
  Popup::New<PopupA>("a");
  Frame();
  EXPECT_TRUE(Backdrop()->ActiveSelf());
  Popup::Close("a");
  Frame();
  EXPECT_FALSE(Backdrop()->ActiveSelf()) << "back to C alone";
  Popup::Close("c");
  Frame();
  EXPECT_FALSE(Backdrop()->ActiveSelf());
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 0)), nullptr);
}

TEST_F(PopupSystemTest, APopupMayOverrideTheBackdropClick) {
  Popup::New<StickyPopup>("s").SetBackdrop(BackdropUsage::TriggerEvent);
  Frame();
  EventSystem::Tap(Screen(-400, -900));
  Frame();
  StickyPopup* sticky = nullptr;
  ASSERT_TRUE(Popup::TryGetActive(sticky));
  // The override replaces the closing that a click otherwise causes, which is why the popup can
  // still be found as active.
  EXPECT_EQ(sticky->backdropClicks, 1);
}

TEST_F(PopupSystemTest, TheBackButtonActsAsABackdropClickOnTheTopPopupOnly) {
  struct Case {
    BackdropUsage top;
    Names open;  // after the back button
  };
  // A below would close on a backdrop click. It stays open in all three cases, so the back button
  // is not passed down when the top popup doesn't react.
  for (const Case& c : {Case{BackdropUsage::TriggerEvent, {"PopupA(Clone)"}},
                        Case{BackdropUsage::BlockRaycast, {"PopupA(Clone)", "PopupB(Clone)"}},
                        Case{BackdropUsage::None, {"PopupA(Clone)", "PopupB(Clone)"}}}) {
    Popup::New<PopupA>("a").SetBackdrop(BackdropUsage::TriggerEvent);
    Frame();
    Popup::New<PopupB>("b").SetBackdrop(c.top);
    Frame();
    EventSystem::Back();
    Frame();
    EXPECT_EQ(Active(), c.open) << static_cast<int>(c.top);
    // In the first case "b" is already closed and this call has no effect. Both must be gone
    // before the next case starts.
    Popup::Close("b");
    Popup::Close("a");
    ASSERT_TRUE(system->IsEmpty());
  }
  // A popup that answers its backdrop itself answers the back button the same way.
  Popup::New<StickyPopup>("s").SetBackdrop(BackdropUsage::TriggerEvent);
  Frame();
  EventSystem::Back();
  Frame();
  StickyPopup* sticky = nullptr;
  ASSERT_TRUE(Popup::TryGetActive(sticky));
  EXPECT_EQ(sticky->backdropClicks, 1);
}

TEST_F(PopupSystemTest, APopupDestroyedFromOutsideReleasesTheBackdropAndTheQueueGoesOn) {
  Popup::New<PopupA>("a");
  Frame();
  Popup::New<PopupB>("p").SetPriority(0);
  Frame();
  PopupA* a = nullptr;
  ASSERT_TRUE(Popup::TryGetActive(a));
  Object::Destroy(&a->GetGameObject());
  // Destroying the object bypasses Close, so the entry stays in the active list, empty, until the
  // frame ends.
  EXPECT_TRUE(Active().size() == 1 && Active()[0] == "(destroyed)");
  Frame();  // destroyed at the end of this frame
  EXPECT_TRUE(Active().empty());
  // Nothing opened when the entry was removed; the waiting request is picked up one frame later,
  // whereas Close would have opened it immediately.
  Frame();
  EXPECT_EQ(Active(), (Names{"PopupB(Clone)"})) << "the priority popup opens at the next step";
  Popup::Close("p");
  EXPECT_EQ(HitOutsidePopups(), nullptr);
}

TEST_F(PopupSystemTest, CancelDropsAWaitingRequestOrClosesTheOldestOpenPopupOfTheId) {
  auto waiting = Popup::New<PopupA>("w").SetPriority(0);
  Popup::New<PopupB>("open");
  Frame();
  // Cancelled through its builder before it was ever shown, so no popup opens or closes.
  waiting.Cancel();
  EXPECT_EQ(system->WaitingPriorityCount(), 0u);
  // Ids need not be unique: B and C are now both open as "open", and cancelling by id takes the
  // older one, B.
  Popup::New<PopupC>("open");
  Frame();
  Popup::Cancel("open");
  EXPECT_EQ(Active(), (Names{"PopupC(Clone)"})) << "the oldest with the id closed";
  // An unknown id is ignored by all three calls.
  Popup::Cancel("nothing");
  Popup::Close("nothing");
  Popup::Destroy("nothing");
  EXPECT_EQ(Active(), (Names{"PopupC(Clone)"}));
}

TEST_F(PopupSystemTest, ClosingAPopupThatIsNotOpenDoesNothing) {
  Popup::New<PopupA>("a");
  Popup::New<PopupB>("b").SetPriority(0);
  Frame();
  PopupA* a = nullptr;
  ASSERT_TRUE(Popup::TryGetActive(a));
  a->Close();
  // The first close has also opened the waiting B, so this copy holds both events. A second close
  // that was not ignored would add to the trace.
  auto afterFirstClose = trace;
  a->Close();  // still in memory until the frame's destroy step, but no longer open
  EXPECT_EQ(trace, afterFirstClose);
  Frame();
  EXPECT_EQ(Active(), (Names{"PopupB(Clone)"}));
}

TEST_F(PopupSystemTest, WaitUntilClosedEndsAtTheNextCloseAndNeverForAnUnbuiltRequest) {
  auto built = Popup::New<PopupA>("a");
  // With false as the second argument the request is not queued, so no popup is created unless
  // Build is called.
  auto never = Popup::New<PopupB>("b", false);
  Task<> closed = built.WaitUntilClosed();
  Task<> neverClosed = never.WaitUntilClosed();
  Frame();
  Popup::Close("a");
  Frames(2);
  EXPECT_TRUE(closed.IsCompleted());
  EXPECT_FALSE(neverClosed.IsCompleted());
  // The test adds no close callback itself, and the data is shared with the builder; without the
  // removal, repeated waits would pile up entries here.
  EXPECT_EQ(built.Data()->onClose.callbacks.size(), 1u) << "the waiting callback is removed again";
}

TEST_F(PopupSystemTest, BuilderDefaults) {
  auto builder = Popup::New<PopupA>();
  // A reference to the builder's own data, so the setter calls below show through it.
  const auto& data = *builder.Data();
  EXPECT_EQ(data.Id.size(), 36u);
  EXPECT_EQ(data.BackdropUsage, BackdropUsage::BlockRaycast);
  EXPECT_EQ(data.PopupUsage, PopupUsage::IsIndependent);
  // SetPriority without a value still turns the independent request into a waiting one, and
  // SetBackdrop without a value returns to BlockRaycast after None.
  builder.SetPriority().SetBackdrop(BackdropUsage::None).SetBackdrop();
  EXPECT_EQ(data.PopupUsage, PopupUsage::None);
  EXPECT_EQ(data.BackdropUsage, BackdropUsage::BlockRaycast);
  EXPECT_NE(Popup::New<PopupA>().Data()->Id, data.Id);
}

}  // namespace

namespace {

class PopupAOpener : public APopupOpener<PopupA> {
 protected:
  PopupBuilder<PopupA> CreatePopupBuilder() override {
    // Extends the base builder instead of starting a new one, so the id and reusability the opener
    // relies on are kept.
    return APopupOpener<PopupA>::CreatePopupBuilder().SetBackdrop(BackdropUsage::TriggerEvent);
  }
};

TEST_F(PopupSystemTest, AnOpenerBuildsTheSameReusableRequestOnEveryClick) {
  engine::GameObject* go = ImageAt("opener", &Root(), {300, 800}, {100, 100});
  go->AddComponent<engine::Button>();
  go->AddComponent<PopupAOpener>();
  engine::EventSystem::Tap(Screen(300, 800));
  Frame();
  ASSERT_EQ(Active(), (Names{"PopupA(Clone)"}));
  EXPECT_EQ(system->PendingCount(), 0u) << "the immediate build took it out of the queue";
  EXPECT_TRUE(system->_backdrop->Interactable());
  PopupA* first = nullptr;
  ASSERT_TRUE(Popup::TryGetActive(first));
  // Copied before the close, so the comparison does not depend on data that a second request might
  // have replaced.
  std::string id = first->Data()->Id;
  // Reusable, so closing just deactivates the popup and the pointer remains valid for the
  // comparison below.
  first->Close();
  engine::EventSystem::Tap(Screen(300, 800));
  Frame();
  PopupA* second = nullptr;
  ASSERT_TRUE(Popup::TryGetActive(second));
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->Data()->Id, id);
}

}  // namespace

namespace {

TEST_F(PopupSystemTest, APopupOfAnotherTypeThanRequestedStillClosesCleanly) {
  // A non-null marker that is never dereferenced. Finding null later proves that the callback ran
  // and was handed null; starting from null would also pass if it had never run.
  PopupB* seen = reinterpret_cast<PopupB*>(1);
  Popup::New<PopupB>(Template<PopupA>("PopupA"), "odd").OnOpen([&](PopupB* b) { seen = b; });
  Popup::New<PopupC>("next").SetPriority(0);
  Frame();
  EXPECT_EQ(seen, nullptr) << "the builder's callback sees no PopupB";
  // Works by id, so the mismatch between requested and actual type doesn't matter, and the waiting
  // request opens within this call.
  Popup::Close("odd");
  EXPECT_EQ(Active(), (Names{"PopupC(Clone)"})) << "the system still handled the close";
}

}  // namespace
