# The desktop smoke test: the one test that is not headless. The driver starts its own Xvfb, runs a
# program of the platform on it and drives it with xdotool like a person would; it skips (exit 77)
# with a clear message where Xvfb or xdotool is missing.
add_executable(desktop_smoke_app ${CMAKE_CURRENT_LIST_DIR}/DesktopSmokeApp.cpp)
target_link_libraries(desktop_smoke_app PRIVATE platform)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME DesktopSmoke.SmokeApp
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/desktop_smoke.py
        --scenario smoke-app --program $<TARGET_FILE:desktop_smoke_app>
        --output ${CMAKE_BINARY_DIR}/test-output/desktop-smoke)
set_tests_properties(DesktopSmoke.SmokeApp PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
