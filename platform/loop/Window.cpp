/*
 * Owns an SDL window and its OpenGL ES 3.0 context. The constructor starts SDL's subsystems, then
 * makes the window, then the context, and leaves that context current; the destructor undoes this
 * in reverse. A step that fails ends in a std::runtime_error carrying SDL's error text.
 */
#include "platform/loop/Window.h"

#include <stdexcept>

#include <GLES3/gl3.h>
#include <SDL.h>

namespace sw {

struct Window::Sdl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

}  // namespace

Window::Window(WindowOptions options) : sdl_(std::make_unique<Sdl>()) {
  // Our context is OpenGL ES, which X11 makes through EGL. Otherwise SDL starts GLX first, with a throwaway context
  // that starts the whole driver once more (about 30 ms of a software driver's start).
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("no video");
  // The attributes must be set before SDL_CreateWindow, which picks the window's pixel format from
  // them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  sdl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                                  options.size.y, flags);
  // A constructor that throws never runs its destructor, so each failure path releases what was
  // already made.
  if (sdl_->window == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    Fail("no window");
  }
  sdl_->context = SDL_GL_CreateContext(sdl_->window);
  if (sdl_->context == nullptr) {
    SDL_DestroyWindow(sdl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    Fail("no OpenGL ES 3.0 context");
  }
  SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
  // The interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
}

Window::~Window() {
  // Relative mouse mode belongs to SDL, not to the window, so it is turned off here.
  if (cursorCaptured_) SDL_SetRelativeMouseMode(SDL_FALSE);
  SDL_GL_DeleteContext(sdl_->context);
  SDL_DestroyWindow(sdl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// In pixels, where GetSize is in points: at a scale of 2, a 640 x 360 window gives 1280 x 720
// here.
glm::ivec2 Window::GetDrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
  return {w, h};
}

glm::ivec2 Window::GetSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl_->window, &w, &h);
  return {w, h};
}

void Window::SetSize(glm::ivec2 points) { SDL_SetWindowSize(sdl_->window, points.x, points.y); }

void Window::MakeCurrent() { SDL_GL_MakeCurrent(sdl_->window, sdl_->context); }

void Window::Swap() { SDL_GL_SwapWindow(sdl_->window); }

void Window::SetCursorCaptured(bool captured) {
  if (captured == cursorCaptured_) return;
  cursorCaptured_ = captured;
  SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

std::string Window::GetGlVersion() const {
  // glGetString needs a current context and returns null on failure, which becomes an empty
  // string.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version != nullptr ? version : "";
}

}  // namespace sw
