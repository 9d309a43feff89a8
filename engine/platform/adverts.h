#pragma once
// The advert service. Reached through Platform. The game asks for an interstitial advert at
// some panel changes and relies on no result: the service shows one it has loaded, or starts
// loading one for next time.

namespace engine {

class AdvertService {
 public:
  virtual ~AdvertService();
  virtual void ShowInterstitial() = 0;
};

// The desktop's and the tests' service: shows nothing, counts the requests.
class CountingAdvertService : public AdvertService {
 public:
  void ShowInterstitial() override { ++interstitialRequests_; }
  int interstitialRequests() const { return interstitialRequests_; }

 private:
  int interstitialRequests_ = 0;
};

}  // namespace engine
