#pragma once
#include <coroutine>
#include <exception>
#include <utility>
#include <vector>

namespace tovak::betting {

// A step of the bet text's edit pass that may wait for the nested passes its rewrites set off.
// The waiting steps are kept on the heap, on a stack that runPassChain works through in a loop,
// so a chain of passes however deep takes no more of the machine stack than one pass.
// Await a step as a statement or as a local's initializer, never inside a condition: GCC 12
// resumes the finished step again when its co_await stands in an if's condition.
template <class T = void>
class NestedPass;

namespace detail {
using PassStack = std::vector<std::coroutine_handle<>>;

struct PassPromiseBase {
  PassStack* stack = nullptr;
  std::exception_ptr failure;
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void unhandled_exception() { failure = std::current_exception(); }
};

template <class T>
struct PassPromise : PassPromiseBase {
  T value{};
  void return_value(T v) { value = std::move(v); }
  NestedPass<T> get_return_object();
  T result() {
    if (failure) std::rethrow_exception(failure);
    return std::move(value);
  }
};

template <>
struct PassPromise<void> : PassPromiseBase {
  void return_void() {}
  NestedPass<void> get_return_object();
  void result() {
    if (failure) std::rethrow_exception(failure);
  }
};
}  // namespace detail

template <class T>
class [[nodiscard]] NestedPass {
 public:
  using promise_type = detail::PassPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  explicit NestedPass(Handle h) : h_(h) {}
  NestedPass(NestedPass&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  NestedPass& operator=(NestedPass&&) = delete;
  NestedPass(const NestedPass&) = delete;
  NestedPass& operator=(const NestedPass&) = delete;
  ~NestedPass() {
    if (h_) h_.destroy();
  }

  // Awaited by the step that called it: the caller waits on the stack, the callee runs next.
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> caller) {
    h_.promise().stack = caller.promise().stack;
    h_.promise().stack->push_back(h_);
  }
  T await_resume() { return h_.promise().result(); }

  // Runs the step and every step it waits for to the end, one at a time, in a loop.
  T runToEnd() {
    detail::PassStack stack{h_};
    h_.promise().stack = &stack;
    while (!stack.empty()) {
      const auto top = stack.back();
      top.resume();
      if (top.done()) stack.pop_back();
    }
    return h_.promise().result();
  }

 private:
  Handle h_;
};

namespace detail {
template <class T>
NestedPass<T> PassPromise<T>::get_return_object() {
  return NestedPass<T>(NestedPass<T>::Handle::from_promise(*this));
}
inline NestedPass<void> PassPromise<void>::get_return_object() {
  return NestedPass<void>(NestedPass<void>::Handle::from_promise(*this));
}
}  // namespace detail

}  // namespace tovak::betting
