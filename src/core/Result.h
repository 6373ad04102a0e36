#pragma once
#include <QString>

#include <optional>
#include <utility>
#include <variant>

#include "core/MessageIcon.h"

namespace tovak {

// A failure as the user sees it: the message text, the message box caption and its icon.
struct Error {
  QString message;
  QString caption = QStringLiteral("錯誤");
  Icon icon = Icon::None;
  // The database could not be reached: told once a command, however many steps met it.
  bool connectionLost = false;
};

// Success, or an Error. Logic never shows a dialog; it returns one of these.
class Status {
 public:
  Status() = default;
  Status(Error e) : error_(std::move(e)) {}  // NOLINT: implicit by design
  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return *error_; }

 private:
  std::optional<Error> error_;
};

template <class T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}  // NOLINT
  Result(Error e) : v_(std::move(e)) {}      // NOLINT
  bool ok() const { return std::holds_alternative<T>(v_); }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<T>(v_); }
  const T& value() const { return std::get<T>(v_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const Error& error() const { return std::get<Error>(v_); }
  Status status() const { return ok() ? Status() : Status(error()); }

 private:
  std::variant<T, Error> v_;
};

}  // namespace tovak
