#include "game/shop/offers/OfferSequenceItem.h"

#include <exception>
#include <memory>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "game/shop/offers/IapOfferView.h"
#include "game/shop/offers/OfferPackTabPopup.h"

engine::Task<> OfferSequenceItem::StartAsync() {
  try {
    // Shared with the close callback, which may run after the step is gone.
    auto closed = std::make_shared<bool>(false);
    IOfferService* offers = IapOfferViews::Offers();
    if (offers && offers->CanAutoShow(_offerType)) {
      const OfferPackTabPopup* popup = offers->Open(_offerType, [closed] { *closed = true; });
      // No popup to wait for (none on that day, or no template): the step ends now.
      if (!popup) *closed = true;
      engine::CancellationToken token = CancellationTokenSource.Token();
      while (!*closed) co_await engine::Delay(16, token);
    }
    IsSequenceFinished = true;
  } catch (const std::exception& error) {
    engine::Log::Exception(error);
    throw;
  }
}
