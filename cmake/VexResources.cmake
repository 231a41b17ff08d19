# vex_add_resources(<target> MODULE <name> [PROGRAM] SCRIPTS <file.rc...> [INCLUDE_DIRS <dir...>]
#                   [DEPENDS <target or file...>])
#
# Compiles resource scripts at build time (tools/rc: the C preprocessor, our rewriting step and
# windres, then the embedder) into one generated source that registers the resources of module
# <name> with the resource store at start-up, and links it into <target>. PROGRAM marks the
# program's own module (the one a null module handle names); without it the module is a
# resource-only module that LoadLibrary opens by <name>. The tree's top is on the scripts' include
# path, so they include the platform's plain constant headers (platform/win/WinUserDefs.h,
# platform/controls/ControlDefs.h, platform/resources/ResourceDefs.h) as the code does; their own
# folder and INCLUDE_DIRS are searched for headers and files. DEPENDS names what must be built
# first: the target that generates a script (the image sets: DEPENDS imageset).

find_program(VEX_WINDRES NAMES x86_64-w64-mingw32-windres windres REQUIRED)
find_program(VEX_CPP NAMES cpp REQUIRED)

function(vex_add_resources target)
    cmake_parse_arguments(R "PROGRAM" "MODULE" "SCRIPTS;INCLUDE_DIRS;DEPENDS" ${ARGN})
    if(NOT R_MODULE OR NOT R_SCRIPTS)
        message(FATAL_ERROR "vex_add_resources(${target}): MODULE and SCRIPTS are required")
    endif()
    list(TRANSFORM R_SCRIPTS PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" REGEX "^[^/]")
    set(out "${CMAKE_CURRENT_BINARY_DIR}/vexres_${R_MODULE}.cpp")
    set(args --module ${R_MODULE}
        -I ${CMAKE_SOURCE_DIR} --output ${out} --depfile ${out}.d)
    if(R_PROGRAM)
        list(APPEND args --program)
    endif()
    foreach(dir IN LISTS R_INCLUDE_DIRS)
        get_filename_component(dir "${dir}" ABSOLUTE)
        list(APPEND args -I ${dir})
    endforeach()
    add_custom_command(OUTPUT ${out}
        COMMAND vexrc ${args} ${R_SCRIPTS}
        DEPENDS vexrc ${R_SCRIPTS} ${R_DEPENDS}
        DEPFILE ${out}.d
        COMMENT "Compiling the resources of module ${R_MODULE}"
        VERBATIM)
    add_library(vexres_${R_MODULE} OBJECT ${out})
    target_link_libraries(vexres_${R_MODULE} PRIVATE platform_resources)
    # The generated source is only reached through its static registrar, so its object must be
    # linked as an object file; inside a static library nothing would pull it in.
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_link_libraries(${target} PRIVATE vexres_${R_MODULE})
    else()
        target_link_libraries(${target} INTERFACE vexres_${R_MODULE} $<TARGET_OBJECTS:vexres_${R_MODULE}>)
    endif()
endfunction()
