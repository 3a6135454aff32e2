# Writes the GTK entry points of the program (see kit/gtk/gtk_loader.h): for every function of
# the GTK family that the kit's archive calls, a jump through a slot that gtk_loader.cpp fills
# once the libraries are loaded. Run at build time, after the archive, so the list follows the
# code:
#   cmake -DNM=nm -DREADELF=readelf -DARCHIVE=libnuvex_kit.a
#         "-DLIBRARIES=/usr/lib/.../libgtk-3.so;/usr/lib/.../libgdk-3.so;..."
#         -DOUTPUT=gtk_entry_points.cpp -P entry_points.cmake
# LIBRARIES are the GTK family's shared libraries, as pkg-config names them for the link: the
# ones libgtk-3.so.0 brings when the loader opens it. An entry point is x86-64 code that jumps to
# a function, so every name must be a function of theirs: a variable (g_ascii_table, behind
# g_ascii_isspace) would be linked to a jump and read as data, a fault found only at run time.

# The names of the GTK family that the archive's objects leave undefined.
function(undefined_gtk_names archive result)
  execute_process(COMMAND ${NM} -u ${archive} OUTPUT_VARIABLE undefined RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} could not read ${archive}")
  endif()
  string(REGEX MATCHALL "[ \t]U[ \t]+((gtk|gdk|g|pango|cairo|atk)_[A-Za-z0-9_]+)" lines
    "${undefined}")
  set(names)
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]U[ \t]+" "" name "${line}")
    list(APPEND names ${name})
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(${result} ${names} PARENT_SCOPE)
endfunction()

# Sets type_<name> and library_<name> in the caller for each of the names that a library
# defines in its dynamic symbol table, from the first library that defines it, as dlsym finds
# it. readelf gives the symbol's type itself (FUNC, IFUNC, OBJECT, TLS...), where nm gives only
# the kind of section it sits in.
macro(find_definitions names libraries)
  foreach(name ${names})
    set(wanted_${name} TRUE)
  endforeach()
  foreach(library ${libraries})
    execute_process(COMMAND ${READELF} --dyn-syms --wide ${library}
      OUTPUT_VARIABLE symbols RESULT_VARIABLE failed ERROR_VARIABLE readelf_error)
    if(failed)
      message(FATAL_ERROR "${READELF} could not read ${library}: ${readelf_error}")
    endif()
    # "  1005: 000000000005a730     5 FUNC    GLOBAL DEFAULT   12 g_free": a section number
    # in Ndx is a definition, where UND is a use.
    string(REGEX MATCHALL
      ": [0-9a-f]+ +[0-9a-fx]+ [A-Z_]+ +[A-Z_]+ +[A-Z_]+ +[0-9]+ [A-Za-z0-9_]+" defined
      "${symbols}")
    foreach(entry ${defined})
      string(REGEX MATCH "([A-Z_]+) +[A-Z_]+ +[A-Z_]+ +[0-9]+ ([A-Za-z0-9_]+)$" _ "${entry}")
      set(symbol ${CMAKE_MATCH_2})
      if(wanted_${symbol} AND NOT DEFINED type_${symbol})
        set(type_${symbol} ${CMAKE_MATCH_1})
        set(library_${symbol} ${library})
      endif()
    endforeach()
  endforeach()
endmacro()

# Ends the build, naming every name that an entry point cannot stand in for.
function(check_functions names libraries)
  find_definitions("${names}" "${libraries}")
  set(faults "")
  foreach(name ${names})
    if(NOT DEFINED type_${name})
      string(APPEND faults "  ${name}: defined by none of the GTK libraries\n")
    elseif(NOT type_${name} MATCHES "^I?FUNC$")
      string(APPEND faults
        "  ${name}: not a function (${type_${name}} in ${library_${name}})\n")
    endif()
  endforeach()
  if(faults)
    list(JOIN libraries "\n  " searched)
    message(FATAL_ERROR "The GTK entry points (kit/gtk/gtk_loader.h) can stand in only for "
      "functions of the GTK libraries, and ${ARCHIVE} uses:\n${faults}"
      "Call a function in place of each (g_ascii_isspace and its like read the variable "
      "g_ascii_table). Searched:\n  ${searched}\n")
  endif()
endfunction()

# Each entry point is a function to a debugger and an unwinder, with one frame entry each:
# the jump leaves the return address where the call put it, as the frame entry's start says.
function(write_entry_points names output)
  set(table "")
  set(jumps "")
  set(lazy "")
  set(slots "")
  set(index 0)
  foreach(name ${names})
    math(EXPR offset "${index} * 8")
    set(stub nuvex_gtk_lazy_${index})
    string(APPEND table "    \"${name}\",\n")
    string(APPEND jumps
      "    \".globl ${name}\\n.hidden ${name}\\n.type ${name}, @function\\n${name}:\\n\"\n"
      "    \"    .cfi_startproc\\n    jmp *nuvex_gtk_slots+${offset}(%rip)\\n\"\n"
      "    \"    .cfi_endproc\\n.size ${name}, .-${name}\\n\"\n")
    string(APPEND lazy "    \".type ${stub}, @function\\n${stub}:\\n    .cfi_startproc\\n\"\n"
      "    \"    movl $${index}, %r11d\\n    jmp nuvex_gtk_lazy_entry\\n\"\n"
      "    \"    .cfi_endproc\\n.size ${stub}, .-${stub}\\n\"\n")
    string(APPEND slots "    \".quad ${stub}\\n\"\n")
    math(EXPR index "${index} + 1")
  endforeach()
  list(LENGTH names count)

  file(WRITE ${output} "// Made by kit/gtk/entry_points.cmake from the kit's archive; do not edit.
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
endfunction()

undefined_gtk_names(${ARCHIVE} names)
check_functions("${names}" "${LIBRARIES}")
write_entry_points("${names}" ${OUTPUT})
