# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzzer's script player and its check of the game's messages, shared by the fuzz target
# and the tests that replay its corpus and its regressions.
if(NOT TARGET velisca_fuzz_script)
  add_library(velisca_fuzz_script STATIC
    ${PROJECT_SOURCE_DIR}/fuzz/system_messages.cpp
    ${PROJECT_SOURCE_DIR}/fuzz/checked_runner.cpp
    ${PROJECT_SOURCE_DIR}/fuzz/fuzz_script.cpp
  )
  target_include_directories(velisca_fuzz_script PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(velisca_fuzz_script PUBLIC velisca_record)
endif()
