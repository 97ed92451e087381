# Adds the target rtf_reader_dump to a configuration of any commit of the project, built from
# the sources beside this file against that commit's libraries:
#   cmake -S <commit's checkout> -B <folder> -DCMAKE_PROJECT_Velorin_INCLUDE=<this file>
# It is made at the end of the top folder, so it is built as the commit builds its own
# programs (compiler options, unity batches, ccache).
set(rtf_reader_dump_dir ${CMAKE_CURRENT_LIST_DIR})

function(add_rtf_reader_dump)
  file(GLOB sources CONFIGURE_DEPENDS ${rtf_reader_dump_dir}/*.cpp)
  add_executable(rtf_reader_dump ${sources})
  # Bytes handed out in parts as a file's are: the tests' own source of them.
  target_include_directories(rtf_reader_dump PRIVATE ${rtf_reader_dump_dir}/../../tests)
  target_link_libraries(rtf_reader_dump PRIVATE velorin_richtext)
endfunction()

cmake_language(DEFER CALL add_rtf_reader_dump)
