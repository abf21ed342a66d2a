-- Records, while core.lua runs, which functions of the two APIs are already globals.
coreSawMissing = {}
for _, name in ipairs({"loadScript", "key", "parseFluid", "pause", "qvx7_GetMode__i", "qvx7_ExecuteLua_s_i"}) do
  if type(_G[name]) ~= "function" then table.insert(coreSawMissing, name) end
end
coreSawMissing = table.concat(coreSawMissing, " ")
