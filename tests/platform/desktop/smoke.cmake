# The desktop smoke test: the one test that is not headless. The driver starts its own Xvfb, runs a
# program of the platform on it and drives it with xdotool like a person would; it skips (exit 77)
# with a clear message where Xvfb, xdotool or xwd is missing, and after its other checks passed where
# a check had to be left out (no xclip for the clipboard, no X fixes extension for the cursor).
add_executable(desktop_smoke_app ${CMAKE_CURRENT_LIST_DIR}/DesktopSmokeApp.cpp)
target_link_libraries(desktop_smoke_app PRIVATE platform)
# Its dialog of every standard control kind.
vex_add_resources(desktop_smoke_app MODULE desktop_smoke_app PROGRAM
    SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/fixtures/SmokeDialog.rc)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The scenarios of the editor run a copy of vexedit and of its data tree.
function(vex_desktop_smoke name scenario)
    add_test(NAME DesktopSmoke.${name}
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/desktop_smoke.py
            --scenario ${scenario} --program $<TARGET_FILE:desktop_smoke_app>
            --editor $<TARGET_FILE:vexedit> --data ${CMAKE_BINARY_DIR}/data
            --output ${CMAKE_BINARY_DIR}/test-output/desktop-smoke ${ARGN})
    set_tests_properties(DesktopSmoke.${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
endfunction()
vex_desktop_smoke(SmokeApp smoke-app)
vex_desktop_smoke(ControlsDialog controls-dialog)
vex_desktop_smoke(Editor editor)
vex_desktop_smoke(DedicatedConsole dedicated-console)
