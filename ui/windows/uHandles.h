#pragma once
// Owners of the Windows handles the windows hold: each gives its handle back
// to the system, with the function that kind of handle needs, when it goes.

#include <windows.h>

#include <memory>
#include <type_traits>

template <auto Release>
struct THandleRelease {
  template <class Handle>
  void operator()(Handle handle) const noexcept {
    Release(handle);
  }
};

template <class Handle, auto Release>
using TUniqueHandle = std::unique_ptr<std::remove_pointer_t<Handle>, THandleRelease<Release>>;

using TWindowHandle = TUniqueHandle<HWND, DestroyWindow>;
using TMenuHandle = TUniqueHandle<HMENU, DestroyMenu>;
using TAcceleratorHandle = TUniqueHandle<HACCEL, DestroyAcceleratorTable>;
using TFontHandle = TUniqueHandle<HFONT, DeleteObject>;
using TIconHandle = TUniqueHandle<HICON, DestroyIcon>;
