# The game data next to the program: <build>/data holds the loose files of this folder, and each
# folder packs/<name> becomes the zip pack <build>/data/<name> (LevelsMulti.pak, Addon.vbm, ...).
# Included by the program's CMakeLists; defines the target vexedit_data.
set(VEX_DATA_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(VEX_DATA_OUT ${CMAKE_BINARY_DIR}/data)
set(vex_data_outputs)

file(GLOB_RECURSE vex_data_files CONFIGURE_DEPENDS ${VEX_DATA_SOURCE}/*)
foreach(file IN LISTS vex_data_files)
    file(RELATIVE_PATH rel ${VEX_DATA_SOURCE} ${file})
    if(rel MATCHES "^packs/" OR rel STREQUAL "data.cmake")
        continue()
    endif()
    add_custom_command(OUTPUT ${VEX_DATA_OUT}/${rel}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${VEX_DATA_OUT}/${rel}
        DEPENDS ${file})
    list(APPEND vex_data_outputs ${VEX_DATA_OUT}/${rel})
endforeach()

file(GLOB vex_pack_folders LIST_DIRECTORIES true ${VEX_DATA_SOURCE}/packs/*)
foreach(folder IN LISTS vex_pack_folders)
    if(NOT IS_DIRECTORY ${folder})
        continue()
    endif()
    get_filename_component(pack ${folder} NAME)
    file(GLOB_RECURSE pack_files CONFIGURE_DEPENDS ${folder}/*)
    file(GLOB pack_top RELATIVE ${folder} ${folder}/*)
    add_custom_command(OUTPUT ${VEX_DATA_OUT}/${pack}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${VEX_DATA_OUT}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${VEX_DATA_OUT}/${pack}
        COMMAND ${CMAKE_COMMAND} -E tar cf ${VEX_DATA_OUT}/${pack} --format=zip ${pack_top}
        WORKING_DIRECTORY ${folder}
        DEPENDS ${pack_files}
        COMMENT "Packing ${pack}")
    list(APPEND vex_data_outputs ${VEX_DATA_OUT}/${pack})
endforeach()

add_custom_target(vexedit_data ALL DEPENDS ${vex_data_outputs})
