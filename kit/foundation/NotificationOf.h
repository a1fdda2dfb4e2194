#pragma once

namespace kit {

// A notification's name bound to the one type its object has. Posting any other type does not
// compile, and observers receive the object itself instead of reading it out of a std::any.
template <class Payload>
class NotificationOf {
 public:
  constexpr explicit NotificationOf(const char* name) : name_(name) {}
  constexpr const char* name() const { return name_; }

 private:
  const char* name_;
};

}  // namespace kit
