# maravel_library(<name> FOLDERS <folder>... SOURCES <file>...
#                 [PUBLIC <library>...] [PRIVATE <library>...] [QT [ASCII_CASTS]])
#
# One static library of our code. Its sources name their includes from src/
# ("drift/drift_engine.h"), but the library does not see all of src/: it gets
# an include folder of its own holding only its FOLDERS and the folders its
# libraries show, so that code which includes another subsystem's headers does
# not build. A library shows its own FOLDERS and, as CMake passes on PUBLIC
# links, what its PUBLIC libraries show; PRIVATE libraries are seen by the
# library itself only. QT marks window code: Qt Widgets, moc and Designer
# forms (.ui files named in SOURCES), and no text made from a plain C string
# without saying how it is decoded (QT_NO_CAST_FROM_ASCII) unless the library
# still asks for ASCII_CASTS.
function(maravel_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "QT;ASCII_CASTS" "" "FOLDERS;SOURCES;PUBLIC;PRIVATE")
  set(sources)
  foreach(file IN LISTS ARG_SOURCES)
    list(APPEND sources ${CMAKE_SOURCE_DIR}/src/${file})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_compile_options(${name} PRIVATE ${MARAVEL_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})

  set(shown ${ARG_FOLDERS})
  foreach(library IN LISTS ARG_PUBLIC)
    get_property(folders GLOBAL PROPERTY MARAVEL_SHOWN_${library})
    list(APPEND shown ${folders})
  endforeach()
  set(seen ${shown})
  foreach(library IN LISTS ARG_PRIVATE)
    get_property(folders GLOBAL PROPERTY MARAVEL_SHOWN_${library})
    list(APPEND seen ${folders})
  endforeach()
  list(REMOVE_DUPLICATES shown)
  list(REMOVE_DUPLICATES seen)
  set_property(GLOBAL PROPERTY MARAVEL_SHOWN_${name} ${shown})

  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  file(GLOB stale LIST_DIRECTORIES true ${root}/*)
  foreach(link IN LISTS stale)
    # Removes the link only, never what it points to.
    file(REMOVE ${link})
  endforeach()
  foreach(folder IN LISTS seen)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PRIVATE ${root})

  if(ARG_QT)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON)
    if(NOT ARG_ASCII_CASTS)
      target_compile_definitions(${name} PRIVATE QT_NO_CAST_FROM_ASCII)
    endif()
  endif()
endfunction()
