-- A number typed by hand into the level's own mesh file (a game maker fixing a corner in a text
-- editor) keeps its value through loads and saves with no edit: 1 went back as 0.99999994 and 16 as
-- 15.999999, though the load counted the file as read whole and the save replaced it. Rows: what,
-- the first vertex's x as typed, and as the saved file gives it.
loadScript("Data/testlib/check.lua")

local root = os.getenv("QVX7_APP_FOLDER")
local read, write = check.readFile, check.writeFile
local corner = "-3300.000000,0.000000,-3300.000000,0"
local rest = corner:match(",.*")
local rows = {
  {"one", "1", "1.000000"},
  {"sixteen", "16", "16.000000"},
  {"a half", "0.5", "0.500000"},
  {"four decimals", "1234.5678", "1234.567749"},
  {"six decimals of sixteen", "16.000000", "16.000000"},
}
for r, row in ipairs(rows) do
  local what, typed, written = row[1], row[2], row[3]
  local level = "Data/Levels/typed" .. r
  os.execute("mkdir -p '" .. root .. level .. "'")
  delete(qvx7_scene, true)
  check.floor(5)
  check.eq(saveLevel(level), true, what .. ": saved")
  local file = level .. "/level mesh a.wtf"
  local text = read(file)
  local a, b = text:find(corner, 1, true)
  check.that(a ~= nil, what .. ": the floor's corner in the file")
  write(file, text:sub(1, a - 1) .. typed .. rest .. text:sub(b + 1))
  for round = 1, 2 do
    loadLevel(level)
    check.eq(saveLevel(level), true, what .. ": saved again, round " .. round)
    local mesh = check.loadedMeshes(level)[1]
    local first = (read(mesh) or ""):match("#Vertices:\n%d+\n([^\n]*)")
    check.eq(first, written .. rest, what .. ": the first vertex, round " .. round)
  end
end

check.finish()
