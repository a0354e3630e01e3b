# cmake -DBUILD_DIR=<build folder> -DPREFIX=<empty folder> -P InstallAndRun.cmake: installs the build into PREFIX
# and has the installed game check its scene and levels, with no hint of where its assets are.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" OUTPUT_QUIET
                RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file share/applications/sizewise.desktop share/icons/hicolor/256x256/apps/sizewise.png
             share/sizewise/assets/scene/game.json)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "${file} was not installed")
  endif()
endforeach()
unset(ENV{SIZEWISE_ASSETS})
execute_process(COMMAND "${PREFIX}/bin/sizewise" --check WORKING_DIRECTORY / RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game's --check ended with status ${status}")
endif()
