# Writes the GTK entry points of the program (see kit/gtk/gtk_loader.h): for every function of
# the GTK family that the kit's archive calls, a jump through a slot that gtk_loader.cpp fills
# once the libraries are loaded. Run at build time, after the archive, so the list follows the
# code: cmake -DNM=nm -DARCHIVE=libnuvex_kit.a -DOUTPUT=gtk_entry_points.cpp -P entry_points.cmake
execute_process(COMMAND ${NM} -u ${ARCHIVE} OUTPUT_VARIABLE undefined RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${ARCHIVE}")
endif()
string(REGEX MATCHALL "[ \t]U[ \t]+((gtk|gdk|g|pango|cairo|atk)_[A-Za-z0-9_]+)" lines "${undefined}")
set(names)
foreach(line ${lines})
  string(REGEX REPLACE "^[ \t]U[ \t]+" "" name "${line}")
  list(APPEND names ${name})
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
list(LENGTH names count)

set(table "")
set(jumps "")
set(lazy "")
set(index 0)
foreach(name ${names})
  math(EXPR offset "${index} * 8")
  string(APPEND table "    \"${name}\",\n")
  string(APPEND jumps
    "    \".globl ${name}\\n.hidden ${name}\\n.type ${name}, @function\\n${name}:\\n\"\n"
    "    \"    jmp *nuvex_gtk_slots+${offset}(%rip)\\n\"\n")
  string(APPEND lazy "    \"nuvex_gtk_lazy_${index}: movl $${index}, %r11d; jmp nuvex_gtk_lazy_entry\\n\"\n")
  math(EXPR index "${index} + 1")
endforeach()

set(slots "")
set(index 0)
foreach(name ${names})
  string(APPEND slots "    \".quad nuvex_gtk_lazy_${index}\\n\"\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE ${OUTPUT} "// Made by kit/gtk/entry_points.cmake from the kit's archive; do not edit.
#include <cstddef>

extern \"C\" {
extern const char* const nuvex_gtk_names[] = {
${table}};
extern const std::size_t nuvex_gtk_count = ${count};
}

// Each slot starts at a stub that loads the libraries first, for a call that comes before
// uiInit; uiInit loads them itself, so that it can report a failure.
asm(\".data\\n.balign 8\\n.globl nuvex_gtk_slots\\n.hidden nuvex_gtk_slots\\nnuvex_gtk_slots:\\n\"
${slots}    \".text\\n\"
${jumps}${lazy});
")
