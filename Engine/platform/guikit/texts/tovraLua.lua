-- The GUI kit's own start-up text: makes the modules opened as globals reachable through
-- require as well, so that require "lfs" or require "gzip" gives the same table.
for _, name in ipairs({ "lfs", "lzo", "random", "zlib", "gzip", "fltk", "tovraLua" }) do
  if package.loaded[name] == nil and type(_G[name]) == "table" then
    package.loaded[name] = _G[name]
  end
end
