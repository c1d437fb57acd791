# The machine's arithmetic (Kasse.h), which needs nothing but the run-time library: the window class
# and the money test link it, also in the stand-alone money project of tests/portable.
if(NOT TARGET kasse)
  add_library(kasse STATIC ${CMAKE_CURRENT_LIST_DIR}/Kasse.h ${CMAKE_CURRENT_LIST_DIR}/Kasse.cpp)
  target_include_directories(kasse PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(kasse PUBLIC runtime)
endif()
