-- The default game's keys pressed as a player presses them: Up walks the way the camera looks, also
-- after Left has turned it, and Space drops a box in front of the camera that lands in the yard, also
-- when the camera stands close to a wall it faces. The looking direction is the engine's (the camera
-- matrix's z axis), not the game script's own reckoning.
loadScript("Data/testlib/check.lua")
require("qvx7test")
loadScript("Data/game script.lua")
local gameIdle = game_idle
local YARD = 12   -- the walls stand at x and z = -12 and 12

-- The camera's looking direction in the ground plane, of length 1.
local function looking()
  local m = {getCameraInfo(QVX7_MATRIX)}
  local n = math.sqrt(m[9] ^ 2 + m[11] ^ 2)
  return m[9] / n, m[11] / n
end

local function objectCount()
  local _, lines = qvx7_GetObjectsList__s():gsub("[^\n]+", "")
  return lines
end

local function walks(case)
  if case.turn then check.hold(case.turn, 0.3) end
  local lx, lz = looking()
  local x0, y0, z0 = getCameraInfo(QVX7_POSITION)
  check.hold("UP", 0.3)
  local x, y, z = getCameraInfo(QVX7_POSITION)
  local dx, dz = x - x0, z - z0
  local d = math.sqrt(dx * dx + dz * dz)
  check.that(d > 0.3, case.name .. ": Up walks, by " .. d)
  check.that(d > 0 and (dx * lx + dz * lz) / d > 0.99,
             case.name .. ": Up walks the way the camera looks: moved " .. dx .. ", " .. dz .. ", looking " .. lx .. ", " .. lz)
  check.that(check.near(y, y0), case.name .. ": walking keeps the height")
end

local function dropsInFront(case)
  setCameraInfo(QVX7_POSITION, case.at[1], case.at[2], case.at[3])
  setCameraInfo(QVX7_ROTATION, 22, case.yaw, 0)
  local lx, lz = looking()
  local before = objectCount()
  check.hold("SPCE", 0)
  check.eq(objectCount(), before + 1, case.name .. ": Space drops one box")
  local x, _, z = getObjectInfo(objectCount(), QVX7_POSITION)
  check.that(math.abs(x) < YARD - 0.5 and math.abs(z) < YARD - 0.5,
             case.name .. ": the box is inside the yard, at " .. x .. ", " .. z)
  check.that((x - case.at[1]) * lx + (z - case.at[3]) * lz > 0.5,
             case.name .. ": the box is in front of the camera, at " .. x .. ", " .. z)
end

check.run(function()
  check.wait(1)
  local lx, lz = looking()
  check.that(check.near(lx, 0) and check.near(lz, -1), "the level's camera looks into the yard, toward -z")
  for _, case in ipairs({
    {name = "facing the yard"},
    {name = "after turning left", turn = "LEFT"},
  }) do walks(case) end
  for _, case in ipairs({
    {name = "from the level's place", at = {0, 5, 11}, yaw = 180},
    {name = "two units before the wall it faces", at = {0, 5, 10}, yaw = 0},
  }) do dropsInFront(case) end
end, gameIdle)
