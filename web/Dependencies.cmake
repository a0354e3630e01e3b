# The browser build's libraries: SDL2 and Bullet built by scripts/bootstrap-web into SIZEWISE_WEB_DEPS, and the
# header-only glm, nlohmann/json and stb of the host's Debian packages, seen through links of their own so that no
# other host header reaches the compiler.
set(SIZEWISE_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "SDL2 and Bullet built for the browser")
if(NOT EXISTS "${SIZEWISE_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${SIZEWISE_WEB_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "SDL2 and Bullet for the browser are not in ${SIZEWISE_WEB_DEPS}: run scripts/bootstrap-web")
endif()

set(host_headers "${PROJECT_BINARY_DIR}/host-headers")
foreach(dir nlohmann glm stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/bootstrap")
  endif()
  file(MAKE_DIRECTORY "${host_headers}")
  file(CREATE_LINK "/usr/include/${dir}" "${host_headers}/${dir}" SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${host_headers}")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${host_headers}")

add_library(sizewise_web_libraries INTERFACE)
target_include_directories(sizewise_web_libraries SYSTEM INTERFACE
  "${SIZEWISE_WEB_DEPS}/include/SDL2" "${SIZEWISE_WEB_DEPS}/include/bullet")
target_link_libraries(sizewise_web_libraries INTERFACE
  "${SIZEWISE_WEB_DEPS}/lib/libSDL2.a"
  "${SIZEWISE_WEB_DEPS}/lib/libBulletDynamics.a" "${SIZEWISE_WEB_DEPS}/lib/libBulletCollision.a"
  "${SIZEWISE_WEB_DEPS}/lib/libLinearMath.a")
# WebGL 2 is OpenGL ES 3.0. SDL's Web Audio code calls two of emscripten's JavaScript helpers, named in a file
# since their names start with '$'.
target_link_options(sizewise_web_libraries INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/sdl-library-functions.json")

# A hook or a routine that throws is caught and logged, in the browser as on the desktop.
target_compile_options(sizewise_options INTERFACE -fexceptions)
# This libc++ has coroutines only in std::experimental (platform/compat/Coroutine.h); clang 14 says so at each one.
target_compile_options(sizewise_options INTERFACE -Wno-deprecated-experimental-coroutine)
target_link_options(sizewise_options INTERFACE -fexceptions)
