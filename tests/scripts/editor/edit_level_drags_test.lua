-- A drag with the entity tool in the perspective view of "Data/edit level.lua", through XTest input
-- over several passes, where the placement plane is seen nearly edge-on: the object moves a short
-- way and stays in the view, rather than being thrown out of every view; and a drag keeps the view it
-- began in when it crosses into another.
loadScript("Data/testlib/check.lua")
require("qvx7test")
qvx7_SetWindowBounds_4i(10, 20, 410, 320)   -- small, so that the views draw quickly
loadScript("Data/edit level.lua")
local EDIT_LEVEL = 1

local startIdle, editIdle = game_idle, edit_idle
local function startScriptPass()
  if qvx7_GetMode__i() == EDIT_LEVEL then editIdle() else startIdle() end
end

local left, top, right, bottom = qvx7_GetWindowBounds__4i()

check.run(function()
  check.wait(2)
  -- The saved camera of the level stands 5 above the ground plane (the perspective view's placement
  -- plane); woodbox4 at (4.9, 4.9, 2) is seen just under the eye, where that plane is nearly edge-on.
  check.hold("AE10", 0)   -- 0: the entity tool
  check.hold("AB04", 0)   -- V: the perspective view alone, the whole window
  local box = get(qvx7_object, "woodbox4")
  local x, y, z = getObjectInfo(box, QVX7_POSITION)
  local h, v = getSceneInfo(QVX7_PROJECT, x, y, z)
  -- sideways across the view, to near its left edge
  check.drag(left + math.floor(h + 0.5), top + math.floor(v + 0.5), 12 - math.floor(h + 0.5), 0)
  check.eq(qvx7_GetSelection__s(), "woodbox4\n", "the press picked the box")
  local nx, ny, nz = getObjectInfo(box, QVX7_POSITION)
  local moved = math.sqrt((nx - x) ^ 2 + (nz - z) ^ 2)
  check.that(moved > 0.5, "the drag moved the box: " .. moved)
  check.that(check.near(ny, y), "the box stays at its height: " .. ny)
  -- Where the plane is met at less than 10 degrees, a drag goes no farther than where it is met at 10.
  local reach = 5 / math.tan(math.rad(10))
  check.that(moved < 2 * reach, "the box stays within the drag's reach: " .. nx .. ", " .. nz)
  local depth
  h, v, depth = getSceneInfo(QVX7_PROJECT, nx, ny, nz)
  check.that(h >= 0 and h <= right - left and v >= 0 and v <= bottom - top and depth < 1,
             "the box is still in the perspective view: " .. h .. ", " .. v .. ", depth " .. depth)

  -- In the four views, a drag that begins on woodbox1 at (4, 1, 2) in the perspective view (the upper
  -- left quarter) and goes on down into the front view keeps the perspective view's plane, on which
  -- the box keeps its height, rather than taking the front view's with the perspective camera's rays.
  check.hold("AB04", 0)   -- V: back to the four views
  box = get(qvx7_object, "woodbox1")
  x, y, z = getObjectInfo(box, QVX7_POSITION)
  local quarterH, quarterV = math.floor((right - left) * 262 / 800 + 0.5), math.floor((bottom - top) * 156 / 600 + 0.5)
  check.drag(left + quarterH, top + quarterV, 0, math.floor((bottom - top) * 244 / 600 + 0.5))
  check.eq(qvx7_GetSelection__s(), "woodbox1\n", "the press picked woodbox1")
  nx, ny, nz = getObjectInfo(box, QVX7_POSITION)
  check.that(check.near(ny, y), "the box stays at its height: " .. nx .. ", " .. ny .. ", " .. nz)
end, startScriptPass)
