# Copies every file below FROM to the same place below TO unless TO already has it:
#   cmake -DFROM=DIR -DTO=DIR -P CopyMissing.cmake
file(GLOB_RECURSE files RELATIVE ${FROM} ${FROM}/*)
foreach(file IN LISTS files)
  if(NOT EXISTS ${TO}/${file})
    get_filename_component(folder ${TO}/${file} DIRECTORY)
    file(COPY ${FROM}/${file} DESTINATION ${folder})
  endif()
endforeach()
