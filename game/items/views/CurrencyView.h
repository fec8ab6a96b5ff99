#pragma once
// The currency counter of the menus and the battle screen. It stays hidden
// until the currency was first gained, and while coins fly in it climbs with
// the arriving particles from the amount the burst started at.
#include <functional>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/IFlyingCurrency.h"
#include "game/items/views/UIParticles.h"

// Rewrites a counter's amount text (the battle's compact counters).
class CurrencyViewFormatterBase {
 public:
  virtual ~CurrencyViewFormatterBase() = default;
  virtual std::string Format(const std::string& amountText, double amount) const = 0;
};

class CurrencyView : public engine::Behaviour, public IAttractorHolder {
 public:
  // Set by the template.
  const CurrencySO* _currency = nullptr;
  engine::Ref<engine::Text> _amount;  // optional
  engine::Ref<engine::Image> _icon;   // optional
  engine::Ref<UIParticleAttractor> _attractor;  // optional
  const CurrencyViewFormatterBase* _customFormatter = nullptr;
  // Shown only once the currency was collected.
  engine::Ref<engine::RectTransform> _root;

  // Null logs an error and changes nothing.
  void SetCurrency(const CurrencySO* currency);
  // The displayed amount; `usePrev` shows the amount the running burst started at.
  void RefreshText(bool usePrev);
  const std::string& Text() const;

  engine::RectTransform* Root() const override { return _root.Get(); }
  UIParticleAttractor* GetAttractor() const override { return _attractor.Get(); }
  void PrepareBurst() override;
  void OnBurstStarted(std::function<float()> progress) override;
  void OnBurstEnded() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Listen();
  void BeginAttracting();
  void OnAmountChanged();
  void OnParticleArrived();
  void ShowAmount(double value);

  double _prevAmount = 0;
  std::function<float()> _getAnimProgressDelegate;
  bool _attracting = false;
  // The id this counter registered as holder for (kept across SetCurrency).
  const CurrencySO* _registeredAs = nullptr;
  engine::Subscription _amountChanged, _arrivals;
};
