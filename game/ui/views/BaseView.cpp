/*
 * Gives views their basic show, hide, refresh and blocking behaviour, without animation. Show and
 * Hide update the canvas group and the state before running the callbacks, so a callback sees the
 * finished state. Popups add a back button that asks UIService to hide them.
 */
#include "game/ui/views/BaseView.h"

#include "engine/ui/Input.h"
#include "game/ui/views/UIService.h"

void BaseView::Awake() {
  m_OverlayAnimator = GetComponent<engine::Animator>();
  m_CanvasGroup = GetComponent<engine::CanvasGroup>();
  m_TokenHandler = std::make_unique<TokenHandler>(Name());
}

void BaseView::Show(std::shared_ptr<IViewData> data, Callback onShowStarted, Callback onShowCompleted) {
  ViewData = std::move(data);
  if (m_CanvasGroup) {
    m_CanvasGroup->alpha = 1;
    m_CanvasGroup->blocksRaycasts = true;
  }
  IsVisible = true;
  if (onShowStarted) onShowStarted();
  if (onShowCompleted) onShowCompleted();
}

void BaseView::Hide(Callback onHideStarted, Callback onHideCompleted) {
  if (m_CanvasGroup) {
    m_CanvasGroup->blocksRaycasts = false;
    m_CanvasGroup->alpha = 0;
  }
  IsVisible = false;
  if (onHideStarted) onHideStarted();
  // Kept last: for popups and overlays UIService destroys the view's object in this callback.
  if (onHideCompleted) onHideCompleted();
}

void BaseView::Refresh(std::shared_ptr<IViewData> data, Callback onRefreshCompleted) {
  ViewData = std::move(data);
  if (onRefreshCompleted) onRefreshCompleted();
}

engine::Task<> BaseView::InitializeAsync(IInitializeData*) {
  if (IsInitialized_) co_return;
  // Iterates over a copy, because the list may change while a child's initialisation is suspended,
  // which would invalidate the loop's iterators.
  std::vector<engine::Ref<BaseOverlay>> children = ChildOverlays;
  for (const engine::Ref<BaseOverlay>& child : children)
    if (child) co_await child->InitializeAsync(nullptr);
  IsInitialized_ = true;
}

bool BaseView::Block(const std::string& token) {
  // False before Awake has created the handler, or when the handler refuses the token; the group
  // is then left alone.
  if (!m_TokenHandler || !m_TokenHandler->DisableWithToken(token)) return false;
  if (m_CanvasGroup) m_CanvasGroup->blocksRaycasts = false;
  return true;
}

bool BaseView::Unblock(const std::string& token) {
  if (!m_TokenHandler || !m_TokenHandler->EnableWithToken(token)) return false;
  // Another blocker may still hold its token: its block stands until it releases it.
  if (m_CanvasGroup && m_TokenHandler->IsTokenFree()) m_CanvasGroup->blocksRaycasts = true;
  return true;
}

void BasePopUp::Awake() {
  BaseView::Awake();
  // The back button has to be set before Awake runs for its click to be subscribed here.
  if (_backButton) _backClick = _backButton->onClick.Subscribe([this] { OnBackButtonClicked(); });
}

void BasePopUp::Update() {
  // The input is asked last, so a hidden popup, or one whose button is inactive or not
  // interactable, does not take the back press.
  if (IsVisible && _backButton && _backButton->GetGameObject().ActiveInHierarchy() && _backButton->Interactable() &&
      engine::Input::TakeBackButton())
    _backButton->Press();
}

void BasePopUp::OnBackButtonClicked() {
  if (UIService* service = UIServiceExtension::GetUIService()) service->HidePopUp(Id(), nullptr, nullptr);
}
