# Lua texts compiled into the engine: the GUI kit's built-in texts ("tovraLua", "copas") and
# coxpcall, which "copas" requires. Debian's copas and coxpcall are copied in at build time.
find_file(QVX_COPAS_LUA copas.lua PATHS /usr/share/lua/5.1 NO_DEFAULT_PATH REQUIRED)
find_file(QVX_COXPCALL_LUA coxpcall.lua PATHS /usr/share/lua/5.1 NO_DEFAULT_PATH REQUIRED)

set(QVX_KIT_TEXTS
  "tovraLua=${CMAKE_SOURCE_DIR}/Engine/platform/guikit/texts/tovraLua.lua"
  "copas=${QVX_COPAS_LUA}"
  "coxpcall=${QVX_COXPCALL_LUA}")
set(QVX_KIT_TEXTS_CPP ${CMAKE_BINARY_DIR}/generated/kit_texts_data.cpp)
set(QVX_KIT_TEXT_FILES "")
foreach(entry ${QVX_KIT_TEXTS})
  string(REGEX REPLACE "^[^=]*=" "" file "${entry}")
  list(APPEND QVX_KIT_TEXT_FILES "${file}")
endforeach()
string(REPLACE ";" "|" QVX_KIT_TEXTS_ARG "${QVX_KIT_TEXTS}")

add_custom_command(
  OUTPUT ${QVX_KIT_TEXTS_CPP}
  COMMAND ${CMAKE_COMMAND} "-DTEXTS=${QVX_KIT_TEXTS_ARG}" -DOUT=${QVX_KIT_TEXTS_CPP}
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedTextsGenerate.cmake
  DEPENDS ${QVX_KIT_TEXT_FILES} ${CMAKE_SOURCE_DIR}/cmake/EmbedTextsGenerate.cmake
  COMMENT "Embedding the built-in Lua texts"
  VERBATIM)
target_sources(quorvex_engine PRIVATE ${QVX_KIT_TEXTS_CPP})
