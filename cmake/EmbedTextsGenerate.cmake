# Writes OUT: a C++ source holding each text of TEXTS ("name=path|...") as a byte array.
string(REPLACE "|" ";" entries "${TEXTS}")
set(body "")
set(table "")
set(index 0)
foreach(entry ${entries})
  string(REGEX MATCH "^[^=]*" name "${entry}")
  string(REGEX REPLACE "^[^=]*=" "" path "${entry}")
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR length "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" bytes "${bytes}")
  string(APPEND body "static const unsigned char text${index}[] = {\n${bytes}0};\n")
  string(APPEND table "    {\"${name}\", reinterpret_cast<const char *>(text${index}), ${length}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUT}.tmp"
  "// Generated at build time from the built-in Lua texts; do not edit.\n"
  "#include \"platform/guikit/texts/kit_texts.h\"\n\n"
  "${body}\n"
  "const KitText kitBuiltInTexts[] = {\n${table}};\n"
  "const int kitBuiltInTextCount = ${index};\n")
file(RENAME "${OUT}.tmp" "${OUT}")
