-- Settings that leave the view without a projection that can be inverted, or the camera beyond where
-- the world reaches, are refused and read back as before; the mouse ray, the scene matrix and
-- projected points stay finite, the mouse ray within the world's reach (1e6 on every axis), and a ray
-- that cannot be found gives no values rather than garbage.
loadScript("Data/testlib/check.lua")

local function allFinite(values, what)
  for i = 1, values.n do
    local v = values[i]
    check.that(v == v and math.abs(v) < math.huge, what .. " [" .. i .. "] is " .. tostring(v))
  end
end

-- The mouse at the window's centre, whose ray passes the camera.
local function mouseAtTheCentre()
  local left, top, right, bottom = qvx7_GetWindowBounds__4i()
  qvx7_FoolMousePosition_2i(math.floor((left + right) / 2), math.floor((top + bottom) / 2))
end

local function viewFinite(what)
  render()
  mouseAtTheCentre()
  local ray = check.pack(getSceneInfo(QVX7_MOUSE_RAY))
  check.eq(ray.n, 6, what .. ": the mouse ray has its two points")
  allFinite(ray, what .. ": mouse ray")
  for i = 1, ray.n do check.that(math.abs(ray[i]) <= 1e6, what .. ": mouse ray [" .. i .. "] is " .. tostring(ray[i])) end
  allFinite(check.pack(getSceneInfo(QVX7_MATRIX)), what .. ": scene matrix")
  allFinite(check.pack(getSceneInfo(QVX7_PROJECT, 1, 2, 3)), what .. ": a point projected")
  allFinite(check.pack(getSceneInfo(QVX7_PROJECT, 3e38, -3e38, 3e38)), what .. ": a far point projected")
end

qvx7_SetWindowBounds_4i(10, 20, 330, 260)
setSceneInfo(QVX7_ISOMETRIC, false, -10, 10, -10, 10)
setSceneInfo(QVX7_FOV, true, 60)
setCameraInfo(QVX7_POSITION, 1, 2, 3)
setCameraInfo(QVX7_ROTATION, 30, 45, 10)
viewFinite("at the start")

local function fov() return getSceneInfo(QVX7_FOV) end
local function iso() return getSceneInfo(QVX7_ISOMETRIC) end
local identityAt = function(x, y, z) return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1} end
-- Rows: what, the refused setting, the getter of what it would change.
local rows = {
  {"a field of view of 1e-38", function() setSceneInfo(QVX7_FOV, true, 1e-38) end, fov},
  {"a field of view of 0", function() setSceneInfo(QVX7_FOV, true, 0) end, fov},
  {"a field of view of 1e-38, isometric off", function() setSceneInfo(QVX7_FOV, false, 1e-38) end, fov},
  {"an isometric box of +-1e37", function() setSceneInfo(QVX7_ISOMETRIC, true, -1e37, 1e37, -1e37, 1e37) end, iso},
  {"an isometric box of +-1e-38", function() setSceneInfo(QVX7_ISOMETRIC, true, -1e-38, 1e-38, -1e-38, 1e-38) end, iso},
  {"an isometric box from 1e6 to 1e6+1", function() setSceneInfo(QVX7_ISOMETRIC, true, 1e6, 1e6 + 1, 1e6, 1e6 + 1) end, iso},
  {"an isometric box of +-3e38", function() setSceneInfo(QVX7_ISOMETRIC, true, -3e38, 3e38, -3e38, 3e38) end, iso},
  {"an isometric box with no width", function() setSceneInfo(QVX7_ISOMETRIC, true, 5, 5, -1, 1) end, iso},
  {"an isometric box with no height, isometric off", function() setSceneInfo(QVX7_ISOMETRIC, false, -1, 1, 2, 2) end, iso},
  {"a window with no area", function() qvx7_SetWindowBounds_4i(0, 0, 0, 0) end, qvx7_GetWindowBounds__4i},
  {"a window with no width", function() qvx7_SetWindowBounds_4i(40, 20, 40, 260) end, qvx7_GetWindowBounds__4i},
  {"a camera at 3e38", function() setCameraInfo(QVX7_POSITION, 3e38, 3e38, 3e38) end,
   function() return getCameraInfo(QVX7_POSITION) end},
  {"a camera just past the farthest place", function() setCameraInfo(QVX7_POSITION, 0, -1.01e6, 0) end,
   function() return getCameraInfo(QVX7_POSITION) end},
  {"a camera matrix placed at 3.4e38", function() setCameraInfo(QVX7_MATRIX, unpack(identityAt(3.4e38, 0, 0))) end,
   function() return getCameraInfo(QVX7_MATRIX) end},
  {"a camera moved along its axes past the farthest place", function() qvx7_MoveCameraInDirection_3f(0, 3e6, 0) end,
   function() return getCameraInfo(QVX7_POSITION) end},
  -- A camera matrix is taken by the rule an object's is: a rotation, or nothing of it (place nor turn).
  {"a camera matrix of all 1e30", function() setCameraInfo(QVX7_MATRIX, 1e30, 1e30, 1e30, 0, 1e30, 1e30, 1e30, 0, 1e30, 1e30, 1e30, 0, 4, 5, 6, 1) end,
   function() return getCameraInfo(QVX7_MATRIX) end},
  {"a camera matrix of zeros", function() setCameraInfo(QVX7_MATRIX, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 5, 6, 1) end,
   function() return getCameraInfo(QVX7_MATRIX) end},
  {"a camera matrix scaled by 2", function() setCameraInfo(QVX7_MATRIX, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 4, 5, 6, 1) end,
   function() return getCameraInfo(QVX7_MATRIX) end},
  {"a sheared camera matrix", function() setCameraInfo(QVX7_MATRIX, 1, 0, 5, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1) end,
   function() return getCameraInfo(QVX7_MATRIX) end},
  {"a mirrored camera matrix", function() setCameraInfo(QVX7_MATRIX, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1) end,
   function() return getCameraInfo(QVX7_MATRIX) end},
}
for _, row in ipairs(rows) do
  local what, set, read = unpack(row)
  local before = check.pack(read())
  set()
  check.values(check.pack(read()), before, what .. " is refused")
  viewFinite("after " .. what)
end

-- The edges of what is taken: the widest isometric box, the narrowest one, and the field of view
-- from a hundredth of a degree to 179 degrees.
local taken = {
  {"the widest isometric box", QVX7_ISOMETRIC, -1e6, 1e6, -1e6, 1e6},
  {"the narrowest isometric box", QVX7_ISOMETRIC, 0, 0.01, 0, 0.01},
  {"the narrowest field of view", QVX7_FOV, 0.01},
  {"the widest field of view", QVX7_FOV, 179},
}
for _, row in ipairs(taken) do
  setSceneInfo(row[2], true, unpack(row, 3))
  check.values(check.pack(getSceneInfo(row[2])), {true, unpack(row, 3)}, row[1] .. " is taken")
  viewFinite("with " .. row[1])
end
setSceneInfo(QVX7_FOV, true, 60)

-- A rotation a little off, within the rule's tolerance, is taken: the camera goes to its place.
setCameraInfo(QVX7_MATRIX, 1.0002, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 4, 5, 6, 1)
check.values(check.pack(getCameraInfo(QVX7_POSITION)), {4, 5, 6}, "a camera matrix a little off a rotation is taken")
viewFinite("with a camera matrix a little off a rotation")

-- The farthest place itself is taken, and the view there is finite, its mouse ray within reach
-- whatever way the view looks and however wide the isometric box is.
setCameraInfo(QVX7_POSITION, 1e6, -1e6, 1e6)
check.values(check.pack(getCameraInfo(QVX7_POSITION)), {1e6, -1e6, 1e6}, "a camera at the farthest place")
viewFinite("at the farthest place")
-- The mouse at the window's centre, whose ray passes the camera, always has a ray; one at a corner or
-- far outside the window may have none there (no part of its ray within reach).
local left, top, right, bottom = qvx7_GetWindowBounds__4i()
local mice = {
  {"the centre", math.floor((left + right) / 2), math.floor((top + bottom) / 2), true},
  {"a corner", left + 1, bottom - 1, false},
  {"far outside the window", left - 5000, top + 3000, false},
}
for _, turn in ipairs({{0, 0, 0}, {30, 45, 10}, {-60, 180, 0}}) do
  setCameraInfo(QVX7_ROTATION, unpack(turn))
  for _, view in ipairs({{QVX7_ISOMETRIC, -1e6, 1e6, -1e6, 1e6}, {QVX7_ISOMETRIC, -10, 10, -10, 10}, {QVX7_FOV, 60},
                         {QVX7_FOV, 179}}) do
    setSceneInfo(view[1], true, unpack(view, 2))
    render()
    for _, mouse in ipairs(mice) do
      local what = "at the farthest place, turned " .. table.concat(turn, ",") .. ", view " .. view[1] .. " " ..
                   view[#view] .. ", the mouse at " .. mouse[1]
      qvx7_FoolMousePosition_2i(mouse[2], mouse[3])
      local ray = check.pack(getSceneInfo(QVX7_MOUSE_RAY))
      check.that(ray.n == 6 or (ray.n == 0 and not mouse[4]), what .. ": " .. ray.n .. " values")
      for i = 1, ray.n do check.that(math.abs(ray[i]) <= 1e6, what .. ": mouse ray [" .. i .. "] is " .. tostring(ray[i])) end
    end
  end
end
setCameraInfo(QVX7_ROTATION, 0, 0, 0)
setSceneInfo(QVX7_FOV, true, 60)

check.finish()
