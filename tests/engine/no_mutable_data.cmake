# Fails when the engine library holds a variable that a run could change
# behind another run's back: any data symbol in .data or .bss. Constants live
# in .rodata or .data.rel.ro; the compiler's reference to the exception
# personality routine is no variable of ours.
#   cmake -DOBJDUMP=... -DLIBRARY=... -P no_mutable_data.cmake
execute_process(COMMAND "${OBJDUMP}" -t "${LIBRARY}" OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "objdump could not read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(found "")
foreach(line IN LISTS lines)
  if(line MATCHES "[ \t]O[ \t]+\\.(data|bss)" AND NOT line MATCHES "\\.data\\.rel\\.ro"
     AND NOT line MATCHES "__gxx_personality_v0")
    string(APPEND found "\n  ${line}")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "mutable data in the engine:${found}")
endif()
message(STATUS "no mutable data in ${LIBRARY}")
