# Shaders live in their own .vert/.frag files and are compiled into the program as string
# constants, so the game needs no shader files at run time.
#
#   haulway_embed_shaders(TARGET HEADER FILE...)
# writes HEADER (under the build tree, on the target's include path) with one
# `inline constexpr const char kName[]` per file in namespace engine::shaders: "lit.frag" becomes
# kLitFrag. The header is remade whenever a shader file changes.
set(HAULWAY_EMBED_SHADERS_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(haulway_embed_shaders target header)
  set(sources)
  foreach(file IN LISTS ARGN)
    list(APPEND sources "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
  endforeach()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/generated/${header}")
  string(REPLACE ";" "|" joined "${sources}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} "-DOUT=${out}" "-DFILES=${joined}" -P "${HAULWAY_EMBED_SHADERS_SCRIPT}"
    DEPENDS ${sources} "${HAULWAY_EMBED_SHADERS_SCRIPT}"
    COMMENT "Embedding shaders into ${header}"
    VERBATIM)
  # The target may be defined in another folder than this one, and a custom command's output is
  # only known to targets of its own folder: a target here makes it, and the library waits for it.
  add_custom_target(${target}_shaders DEPENDS "${out}")
  add_dependencies(${target} ${target}_shaders)
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/generated")
endfunction()

# Run as a script (cmake -P) at build time: the header itself.
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED OUT)
  set(text "#pragma once\n// Made from the shader files at build time by EmbedShaders.cmake; edit those, not this.\n\nnamespace engine::shaders {\n")
  string(REPLACE "|" ";" FILES "${FILES}")
  foreach(file IN LISTS FILES)
    get_filename_component(stem "${file}" NAME_WE)
    get_filename_component(ext "${file}" LAST_EXT)
    string(SUBSTRING "${ext}" 1 -1 ext)
    set(name "")
    foreach(part IN ITEMS ${stem} ${ext})
      string(REGEX REPLACE "[^A-Za-z0-9]+" ";" words "${part}")
      foreach(word IN LISTS words)
        string(SUBSTRING "${word}" 0 1 first)
        string(SUBSTRING "${word}" 1 -1 rest)
        string(TOUPPER "${first}" first)
        string(APPEND name "${first}${rest}")
      endforeach()
    endforeach()
    file(READ "${file}" body)
    if(body MATCHES "\\)glsl\"")
      message(FATAL_ERROR "${file} holds the text )glsl\", which would end its string early")
    endif()
    string(APPEND text "\n// ${stem}.${ext}\ninline constexpr const char k${name}[] = R\"glsl(${body})glsl\";\n")
  endforeach()
  string(APPEND text "\n}  // namespace engine::shaders\n")
  # Leave an unchanged header alone, so nothing that includes it is rebuilt.
  if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${OUT}" "${text}")
endif()
