#pragma once

// <coroutine>, or the same names from <experimental/coroutine> where the standard library is older than the compiler
// (the browser build's libc++).
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
