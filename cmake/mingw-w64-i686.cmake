# 32-bit Windows deliverables (they run on 32- and 64-bit Windows alike), tested under 32-bit
# Wine.
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine32 --prefix ${numo_wine_prefix})
