# vex_layer_sources(<target> <fragment...>): adds the sources that each fragment lists in
# VEX_SOURCES, relative to the fragment's own folder, so that each area of a layer keeps its own
# list of files.
function(vex_layer_sources target)
    foreach(fragment IN LISTS ARGN)
        set(VEX_SOURCES "")
        get_filename_component(fragment "${fragment}" ABSOLUTE)
        get_filename_component(dir "${fragment}" DIRECTORY)
        include(${fragment})
        list(TRANSFORM VEX_SOURCES PREPEND "${dir}/")
        target_sources(${target} PRIVATE ${VEX_SOURCES})
    endforeach()
endfunction()

# vex_add_test_program(<name> LIBS <libs...> FRAGMENTS <files...>): one GoogleTest program per layer.
function(vex_add_test_program name)
    cmake_parse_arguments(T "" "" "LIBS;FRAGMENTS" ${ARGN})
    add_executable(${name})
    vex_layer_sources(${name} ${T_FRAGMENTS})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE VEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VEX_BINARY_DIR="${CMAKE_BINARY_DIR}")
    if(VEX_TEST_WHOLE_PROGRAMS)
        # One process for the whole program (every program passes run whole): on a small machine a
        # sanitized process per case spends much of the run starting up.
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES TIMEOUT 1800 ENVIRONMENT "VEXEDIT_HEADLESS=1")
    else()
        # Each test runs in its own process: the platform's global state (windows, clock, registry)
        # starts clean for every case, and a failure names its case.
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
            PROPERTIES TIMEOUT 120 ENVIRONMENT "VEXEDIT_HEADLESS=1")
    endif()
endfunction()
