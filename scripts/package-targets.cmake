# Included by check-package.sh right after add_subdirectory of the engine:
# writes the targets that the engine's folders configured (aliases and
# imported targets aside) to quillfen-targets.txt in the build folder, and
# stops if the engine's library would impose compile options on its users.

function(qf_targets_below dir result)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    qf_targets_below(${subdir} more)
    list(APPEND targets ${more})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

get_filename_component(qf_engine_dir ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
qf_targets_below(${qf_engine_dir} qf_engine_targets)
file(WRITE ${CMAKE_BINARY_DIR}/quillfen-targets.txt "${qf_engine_targets}")

get_target_property(qf_imposed quillfen INTERFACE_COMPILE_OPTIONS)
if(qf_imposed)
  message(FATAL_ERROR "Quillfen::quillfen imposes compile options on its users: ${qf_imposed}")
endif()
