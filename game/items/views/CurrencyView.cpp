/*
 * Writes the counter's text from two sources: the currency's change event, subscribed in Awake and
 * dropped in OnDestroy, and the particle arrivals, subscribed between OnEnable and OnDisable. The
 * _attracting flag keeps them apart: while it is set, a change of the balance leaves the text
 * alone and the arrivals move it from _prevAmount towards the new balance. OnBurstEnded clears the
 * flag and puts the display amount back.
 */
#include "game/items/views/CurrencyView.h"

#include "engine/core/Math.h"
#include "engine/log/Log.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/NumberExtension.h"

namespace {
const std::string kNoText;
}

void CurrencyView::Awake() { Listen(); }

void CurrencyView::Listen() {
  // Dropped before the null check, so a counter given another currency no longer reacts to the
  // former one.
  _amountChanged.Reset();
  if (!_currency) return;
  if (engine::Event<double>* changed = _currency->onAmountChanged())
    _amountChanged = changed->Subscribe([this](double) { OnAmountChanged(); });
}

void CurrencyView::OnEnable() {
  if (!_currency) return;
  bool collected = _currency->HasBeenCollected();
  if (_root) _root->GetGameObject().SetActive(collected);
  // Registered only when collected: the flights of a first gain do not come here.
  if (collected)
    if (auto* flying = ContextLookup::Find<IFlyingCurrency>()) {
      flying->RegisterHolder(_currency->Id, *this);
      _registeredAs = _currency;
    }
  if (_attractor) _arrivals = _attractor->onParticleArrived.Subscribe([this] { OnParticleArrived(); });
  RefreshText(false);
}

void CurrencyView::OnDisable() {
  if (_registeredAs)
    if (auto* flying = ContextLookup::Find<IFlyingCurrency>()) flying->UnregisterHolder(*this);
  _registeredAs = nullptr;
  _attracting = false;
  _arrivals.Reset();
}

void CurrencyView::OnDestroy() { _amountChanged.Reset(); }

void CurrencyView::OnAmountChanged() {
  // The change subscription outlives OnDisable, so a gain can reveal a root that OnEnable had
  // hidden.
  if (_root) _root->GetGameObject().SetActive(true);
  if (!_attracting) RefreshText(false);
}

void CurrencyView::ShowAmount(double value) {
  if (!_amount) return;
  std::string text = NumberExtension::Format(value, 1);
  _amount->SetText(_customFormatter ? _customFormatter->Format(text, value) : text);
}

void CurrencyView::RefreshText(bool usePrev) {
  if (_currency) ShowAmount(usePrev ? _prevAmount : _currency->DisplayAmount());
}

const std::string& CurrencyView::Text() const { return _amount ? _amount->GetText() : kNoText; }

void CurrencyView::BeginAttracting() {
  // PrepareBurst and OnBurstStarted both lead here; the flag makes the second call a no-op, so the
  // start amount is taken once per burst.
  if (_attracting || !_currency) return;
  _attracting = true;
  _prevAmount = _currency->PreviousAmount();
  RefreshText(true);
}

void CurrencyView::PrepareBurst() { BeginAttracting(); }

void CurrencyView::OnBurstStarted(std::function<float()> progress) {
  _getAnimProgressDelegate = std::move(progress);
  BeginAttracting();
}

void CurrencyView::OnParticleArrived() {
  if (!_currency || !_getAnimProgressDelegate) return;
  double balance = _currency->Amount();
  // Start amount 100, balance 150 and progress 0.5 show 125; the rounding keeps fractions out of
  // the climb.
  ShowAmount(engine::Mathf::RoundHalfEven(_prevAmount + (balance - _prevAmount) * _getAnimProgressDelegate()));
}

void CurrencyView::OnBurstEnded() {
  _attracting = false;
  RefreshText(false);
}

void CurrencyView::SetCurrency(const CurrencySO* currency) {
  if (!currency) {
    engine::Log::Error("Currency cannot be null");
    return;
  }
  _currency = currency;
  Listen();
  if (_icon) _icon->sprite = currency->Icon;
  if (_amount) RefreshText(false);
}
