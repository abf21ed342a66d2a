-- A drag with the entity tool in the perspective view of "Data/edit level.lua", through XTest input
-- over several passes, where the placement plane is seen nearly edge-on: the object moves a short
-- way and stays in the view, rather than being thrown out of every view; and a drag keeps the view it
-- began in when it crosses into another; and a drag whose pointer goes over the horizon and back leaves
-- the entity, the vertices or the path point where the pointer's way back puts them.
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

  -- The perspective view alone. What a drag holds depends only on where it began and where the pointer
  -- is: a pointer that goes up over the horizon (the plane is not under it there) and comes back to
  -- where it pressed leaves the thing where it was, never a reach farther each time round; on the way
  -- it keeps within the reach, and nothing moves off the plane.
  check.hold("AB04", 0)
  setObjectInfo(box, QVX7_POSITION, x, y, z)   -- woodbox1 back in the view, where it began
  qvx7_CreatePath_s("walk")
  qvx7_SetPathInfo_is(1, "0,0,0\n1,0,0")
  -- Each thing: its tool, and where the pressed point of it is.
  local things = {
    {name = "an entity", tool = "AE10",
     at = function() return getObjectInfo(get(qvx7_object, "woodbox1"), QVX7_POSITION) end},
    {name = "the vertices", tool = "AE02", start = qvx7_SelectWholeMesh,
     at = function() local mx, my, mz = qvx7_GetMeshCentroid__3f(); return mx, my, mz end,
     pressed = {3, 0.02, -4}},   -- a vertex of the level mesh, pressed for the whole mesh
    {name = "a path point", tool = "AE06", start = function() qvx7_SelectWholeMesh(); qvx7_InvertMeshSelection() end,
     at = function() return qvx7_GetPathInfo_i_s(1):match("^([^,]+),([^,]+),([^\n]+)") end},
    -- woodbox1 5 short of the world's edge (x 10000) and the camera above it as the level has it: the
    -- steps that would take the box past the edge are refused, and leave the last place.
    {name = "an entity at the world's edge", tool = "AE10",
     start = function()
       setObjectInfo(get(qvx7_object, "woodbox1"), QVX7_POSITION, 9995, 1, 2)
       setCameraInfo(QVX7_POSITION, 9995, 5, 11)
       check.wait(3)
     end,
     at = function() return getObjectInfo(get(qvx7_object, "woodbox1"), QVX7_POSITION) end},
  }
  -- The pointer's ways, given the pixels of the press, of the plane just under the horizon and of the
  -- view's top (above the horizon); each ends back on the press.
  local ways = {
    {name = "over the horizon first", way = function(p, under, over) return {over, under, p, over, under, p} end},
    {name = "under the horizon first", way = function(p, under, over) return {under, over, p, under, over, p} end},
    {name = "never over the horizon", way = function(p, under) return {under, p, under, p} end},
  }
  local width, height = right - left, bottom - top
  for seed = 1, 3 do
    ways[#ways + 1] = {name = "seed " .. seed, way = function(p)
      math.randomseed(seed)
      local way = {}
      for k = 1, 5 do way[k] = {math.random(0, width - 1), math.random(0, height - 1)} end
      way[6] = p
      return way
    end}
  end
  for _, thing in ipairs(things) do
    check.hold(thing.tool, 0)
    for _, row in ipairs(ways) do
      local case = thing.name .. ", " .. row.name
      if thing.start then thing.start() end
      local cx, cy, cz = getCameraInfo(QVX7_POSITION)
      local x0, y0, z0 = thing.at()
      x0, y0, z0 = tonumber(x0), tonumber(y0), tonumber(z0)
      -- the pressed point: what thing.at() reads, or the vertex pressed, which moves with the centroid
      local px, py, pz = x0, y0, z0
      if thing.pressed then
        thing.offset = thing.offset or {thing.pressed[1] - x0, thing.pressed[2] - y0, thing.pressed[3] - z0}
        px, py, pz = x0 + thing.offset[1], y0 + thing.offset[2], z0 + thing.offset[3]
      end
      local function pixel(wx, wy, wz)
        local h, v = getSceneInfo(QVX7_PROJECT, wx, wy, wz)
        return {math.floor(h + 0.5), math.floor(v + 0.5)}
      end
      local press = pixel(px, py, pz)
      local under = pixel(px, py, cz - 30 * cy)
      under[2] = under[2] + 1
      local reach = (cy - py) / math.tan(math.rad(10))
      qvx7test.warp(left + press[1], top + press[2])
      check.wait(2)
      qvx7test.button(1, true)
      check.wait(2)
      local farthest = 0
      for _, to in ipairs(row.way(press, under, {press[1], 10})) do
        qvx7test.warp(left + to[1], top + to[2])
        check.wait(2)
        local x1, y1, z1 = thing.at()
        x1, y1, z1 = tonumber(x1), tonumber(y1), tonumber(z1)
        local ax, az = px + x1 - x0, pz + z1 - z0
        farthest = math.max(farthest, math.abs(x1 - x0) + math.abs(z1 - z0))
        check.that(y1 == y0 and math.sqrt((ax - cx) ^ 2 + (az - cz) ^ 2) < reach + 1,
                   case .. ": on the plane, within the reach: " .. x1 .. ", " .. y1 .. ", " .. z1)
      end
      qvx7test.button(1, false)
      check.wait(2)
      check.that(farthest > 1, case .. ": the drag moved it on the way: " .. farthest)
      local x1, y1, z1 = thing.at()
      x1, y1, z1 = tonumber(x1), tonumber(y1), tonumber(z1)
      check.that(math.abs(x1 - x0) < 0.01 and y1 == y0 and math.abs(z1 - z0) < 0.01,
                 case .. ": back where it was: " .. x1 .. ", " .. y1 .. ", " .. z1 .. " from " .. x0 .. ", " .. y0 .. ", " .. z0)
    end
  end
end, startScriptPass)
