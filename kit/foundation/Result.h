#pragma once

#include <cassert>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "kit/foundation/Error.h"

namespace kit {

// The error side of a Result, spelled out at the return: `return kit::failure(error);`. A value
// converts to a Result by itself; an error never does, so the two cannot be mistaken.
template <class E>
struct [[nodiscard]] Failure {
  E error;
};

template <class E>
Failure<std::decay_t<E>> failure(E&& error) {
  return {std::forward<E>(error)};
}

template <class T>
inline constexpr bool isFailure = false;
template <class E>
inline constexpr bool isFailure<Failure<E>> = true;

// A value or the error that kept it from coming; never both, never neither, and no value made up
// for a failure. Asking a failure for its value (or a success for its error) is a programming
// error: an assertion in debug builds, std::bad_variant_access otherwise.
template <class T, class E = Error>
class [[nodiscard]] Result {
  static_assert(!std::is_reference_v<T> && !std::is_same_v<std::remove_cv_t<T>, E>,
                "a Result holds a value and an error of different types");

 public:
  using ValueType = T;
  using ErrorType = E;

  template <class U = T>
  requires std::is_constructible_v<T, U&&> &&
      (!std::is_same_v<std::remove_cvref_t<U>, Result>)&&(!isFailure<std::remove_cvref_t<U>>)Result(U&& value)
      : state_(std::in_place_index<0>, std::forward<U>(value)) {}  // NOLINT: a value is a success
  template <class F>
  requires std::is_constructible_v<E, F&&> Result(Failure<F> failed)
      : state_(std::in_place_index<1>, std::move(failed.error)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return checkedValue(*this); }
  const T& value() const& { return checkedValue(*this); }
  T&& value() && { return std::move(checkedValue(*this)); }

  const E& error() const& {
    assert(!ok() && "error() asked of a success");
    return std::get<1>(state_);
  }
  E&& error() && {
    assert(!ok() && "error() asked of a success");
    return std::move(std::get<1>(state_));
  }

  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // The value, or `fallback` when this is a failure.
  template <class U>
  T valueOr(U&& fallback) const& {
    return ok() ? std::get<0>(state_) : static_cast<T>(std::forward<U>(fallback));
  }

 private:
  template <class Self>
  static auto& checkedValue(Self& self) {
    assert(self.ok() && "value() asked of a failure");
    return std::get<0>(self.state_);
  }

  std::variant<T, E> state_;
};

// A step that has no value to give: success, or the error that kept it from succeeding.
template <class E>
class [[nodiscard]] Result<void, E> {
 public:
  using ValueType = void;
  using ErrorType = E;

  Result() = default;  // success
  template <class F>
  requires std::is_constructible_v<E, F&&> Result(Failure<F> failed) : error_(std::move(failed.error)) {}  // NOLINT

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }

  // For symmetry with Result<T>: asserts success.
  void value() const { assert(ok() && "value() asked of a failure"); }

  const E& error() const& {
    assert(!ok() && "error() asked of a success");
    return error_.value();
  }
  E&& error() && {
    assert(!ok() && "error() asked of a success");
    return std::move(error_.value());
  }

 private:
  std::optional<E> error_;
};

}  // namespace kit

// Passes a failure up: evaluates its argument, a kit::Result; a failure returns its error from the
// enclosing function (whose Result takes that error, or one made from it), a success yields the
// value (nothing for Result<void>):
//   auto account = KIT_TRY(accounts.byId(id));
//   KIT_TRY(book.save(record));
// A statement expression, which the compilers this code is built with (GCC, Clang) support.
#define KIT_TRY(...)                                                                            \
  ({                                                                                            \
    auto kitTryResult_ = (__VA_ARGS__);                                                         \
    if (!kitTryResult_) return ::kit::failure(std::move(kitTryResult_).error());                \
    static_cast<typename decltype(kitTryResult_)::ValueType>(std::move(kitTryResult_).value()); \
  })
