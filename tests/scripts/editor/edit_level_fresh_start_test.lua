-- "Data/edit level.lua" started afresh on a saved level where one object overlaps another, as boxes
-- a user pushes together do: start-up runs its first passes in the running game, whose physics would
-- push them apart and turn them; the editor shows them, and saves them, as they were saved.
loadScript("Data/testlib/check.lua")

local LEVEL_SCRIPT = "Data/Levels/demo/load script.lua"
-- Each object's saved place and turn, in the level script's order.
local saved = {
  {"woodbox1", {4, 1, 2}, {0, 0, 0}},
  {"woodbox2", {4.3, 1.3, 2}, {0, 0, 0}},      -- lowered into woodbox1
  {"woodbox3", {4.6, 3.6, 2}, {0, 0, 0}},
  {"woodbox4", {4.9, 4.9, 2}, {0, 0, 0}},
  {"ball1", {-2, 3, -1}, {0, 0, 0}},
  {"ball2", {-0.5, 4, -1}, {0, 0, 0}},
  {"ball3", {1, 5, -1}, {0, 0, 0}},
}
local function field(name, index)
  local rows = {}
  for i, row in ipairs(saved) do
    rows[i] = string.format("{%f,%f,%f}", row[index][1], row[index][2], row[index][3])
  end
  return name .. "={" .. table.concat(rows, ",") .. "}"
end
local script = check.readFile(LEVEL_SCRIPT)
script = script:gsub("gObjectPositions=[^\n]*", field("gObjectPositions", 2))
script = script:gsub("gObjectRotations=[^\n]*", field("gObjectRotations", 3))
check.writeFile(LEVEL_SCRIPT, script)

loadScript("Data/testlib/edit_level_driver.lua")

local function near(values, expected)
  for axis = 1, 3 do
    if math.abs(values[axis] - expected[axis]) > 1e-5 then return false end
  end
  return true
end

local function checkPlaces(when)
  for _, row in ipairs(saved) do
    local object = get(qvx7_object, row[1])
    local at = check.pack(getObjectInfo(object, QVX7_POSITION))
    local turn = check.pack(getObjectInfo(object, QVX7_ROTATION))
    check.that(near(at, row[2]) and near(turn, row[3]), row[1] .. " as saved " .. when .. ": " ..
               table.concat(at, ", ") .. " / " .. table.concat(turn, ", "))
  end
end

check.run(function()
  for pass = 1, 4 do
    checkPlaces("in pass " .. pass .. " (mode " .. qvx7_GetMode__i() .. ")")
    check.wait(1)
  end
  ctrl(S)
  check.wait(2)
  local written = check.readFile(LEVEL_SCRIPT)
  for index, name in pairs({[2] = "gObjectPositions", [3] = "gObjectRotations"}) do
    local line = written:match(name .. "=[^\n]*") or "none"
    local numbers = {}
    for n in line:gmatch("-?[%d.]+") do numbers[#numbers + 1] = tonumber(n) end
    local same = #numbers == 3 * #saved
    for i, row in ipairs(saved) do
      same = same and near({numbers[3 * i - 2], numbers[3 * i - 1], numbers[3 * i]}, row[index])
    end
    check.that(same, "Ctrl+S writes the " .. name .. " as they were saved: " .. line)
  end
end, scriptPass)
