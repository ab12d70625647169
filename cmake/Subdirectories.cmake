# Adds every direct sub-folder of the current source folder that holds a
# CMakeLists.txt, so a new tool, benchmark or data folder builds without
# touching its parent's build file.
function(tavrok_add_all_subdirectories)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT entries)
  foreach(entry ${entries})
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${entry}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt")
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()
