#pragma once

#include <memory>

namespace kit {

class SendDelegate;

// One request sent with UrlConnection::send. Letting go of it, or cancel(), ends the exchange:
// its completion does not run after that, even when the answer is already on its way. Main
// thread only, like the connection under it.
class [[nodiscard]] UrlExchange {
 public:
  // Holds no exchange.
  UrlExchange() = default;
  explicit UrlExchange(std::shared_ptr<SendDelegate> delegate);
  ~UrlExchange();
  UrlExchange(UrlExchange&& other) noexcept = default;
  UrlExchange& operator=(UrlExchange&& other) noexcept;
  UrlExchange(const UrlExchange&) = delete;
  UrlExchange& operator=(const UrlExchange&) = delete;

  void cancel();
  // Lets the exchange run to its end on its own: for requests whose answer nobody waits for.
  void detach();

 private:
  std::shared_ptr<SendDelegate> delegate_;
};

}  // namespace kit
