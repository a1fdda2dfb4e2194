#pragma once

#include <map>
#include <mutex>
#include <string>

namespace school {

// The password-reset codes sent to phones: six digits, one live code per phone, valid for a
// lifetime and for a few wrong tries (a code of six digits must not be guessable by trying).
class SmsCodeBook {
 public:
  enum class Check { accepted, wrong, expired, missing };
  static constexpr int maxWrongTries = 5;

  explicit SmsCodeBook(double lifetimeSeconds);

  double lifetimeSeconds() const { return lifetimeSeconds_; }

  // A new code for the phone, replacing an earlier one.
  std::string issue(const std::string& tel, double now);
  Check check(const std::string& tel, const std::string& code, double now);
  // Drops the phone's code once it has been used.
  void discard(const std::string& tel);

 private:
  struct Entry {
    std::string code;
    double expiresAt = 0;
    int wrongTries = 0;
  };
  void dropExpired(double now);

  double lifetimeSeconds_;
  std::mutex mutex_;
  std::map<std::string, Entry> codes_;
};

}  // namespace school
