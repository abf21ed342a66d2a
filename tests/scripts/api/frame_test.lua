-- The game-script API frame and the editor command binding, seen from a start script.
loadScript("Data/testlib/check.lua")

-- (The 53 names and their order are checked in the engine's own tests; here: they are functions.)
for _, name in ipairs({"loadScript", "make", "key", "input", "click", "time", "passed", "pause", "quit",
                       "parseFluid"}) do
  check.eq(type(_G[name]), "function", name)
end

-- core.lua of the default game named the kinds and the keys.
check.eq(qvx7_object, 2, "qvx7_object")
check.eq(qvx7_texture, 13, "qvx7_texture")
check.eq(QVX7_POSITION, 17, "QVX7_POSITION")
check.eq(QVX7_MODEL, 119, "QVX7_MODEL")

-- Nothing raises an error, whatever it is given (quit, pause and the window commands excepted:
-- they would end or stop this run).
local spared = {quit = true, pause = true, qvx7_Exit = true, qvx7_SetupWindowVisibility_b = true,
                qvx7_SetWindowBounds_4i = true, qvx7_SetMode_i = true}
local argumentLists = {{}, {nil, nil}, {{}, {}, {}}, {true, false}, {"x", "y"}, {1e300, -1e300, 0/0},
                       {io.stdout}, {2.9, "4", 0, ""}}
for name, f in pairs(_G) do
  if type(f) == "function" and not spared[name] and (name:find("^qvx7_") or name == "key" or name == "input"
      or name == "click" or name == "ascii" or name == "time" or name == "passed" or name == "dirToAngles") then
    for _, args in ipairs(argumentLists) do
      local ok, message = pcall(f, unpack(args))
      check.that(ok, name .. " raised " .. tostring(message))
    end
  end
end

-- The binding's conversions.
qvx7_SetMode_i(2.9)
check.eq(qvx7_GetMode__i(), 2, "2.9 gives 2")
qvx7_SetMode_i("4")
check.eq(qvx7_GetMode__i(), 4, "the text 4 gives 4")
qvx7_SetMode_i()
check.eq(qvx7_GetMode__i(), 0, "no argument gives 0")
qvx7_SetMode_i(4)
check.eq(type(qvx7_GetMode__i()), "number", "the mode is a number")
check.eq(type(qvx7_IsFileWritable_s_b("Data/test.lua")), "boolean", "a b result is a boolean")
local bounds = check.pack(qvx7_GetWindowBounds__4i())
check.eq(bounds.n, 4, "four window bounds")
check.eq(type(bounds[4]), "number", "bounds are numbers")

check.finish()
