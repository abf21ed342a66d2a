-- setLightInfo/getLightInfo, setCameraInfo/getCameraInfo and setSceneInfo/getSceneInfo: every key
-- reads back what was set, light numbers outside 1 to 8 name nothing, and the settings reach the
-- frame, the clock and the shell.
loadScript("Data/testlib/check.lua")

local near, checkValues = check.near, check.values

-- Lights. Rows: key, values set, values read back; every light gets its own position.
local lightRows = {
  {QVX7_AMBIENT, {0.1, 0.2, 0.3, 0.4}},
  {QVX7_DIFFUSE, {0.5, 0.6, 0.7, 1}},
  {QVX7_SPECULAR, {1, 0.5, 0.25, 1}},
  {QVX7_SPOTLIGHT, {0, -1, 0, 45, 2}},
  {QVX7_CONSTANT_ATTENUATION, {2}},
  {QVX7_LINEAR_ATTENUATION, {0.5}},
  {QVX7_QUADRATIC_ATTENUATION, {0.25}},
  {QVX7_ENABLED, {true}},
}
for n = 1, 8 do
  for _, row in ipairs(lightRows) do
    setLightInfo(n, row[1], unpack(row[2]))
    checkValues(check.pack(getLightInfo(n, row[1])), row[2], "light " .. n .. " key " .. row[1])
  end
  setLightInfo(n, QVX7_POSITION, n, 10 * n, -2 * n, 1)
end
for n = 1, 8 do
  checkValues(check.pack(getLightInfo(n, QVX7_POSITION)), {n, 10 * n, -2 * n, 1}, "light " .. n .. " position")
end
checkValues(check.pack(getLightInfo(3, QVX7_POSITION)), {3, 30, -6, 1}, "light 3 kept its own position")
setLightInfo(2, QVX7_ENABLED, false)
check.eq(getLightInfo(2, QVX7_ENABLED), false, "light 2 off")
check.eq(getLightInfo(3, QVX7_ENABLED), true, "light 3 still on")

-- Numbers outside 1 to 8 and unknown keys: nothing happens and nothing comes back.
for _, n in ipairs({0, -1, 9, -2147483648}) do
  setLightInfo(n, QVX7_POSITION, 7, 7, 7, 7)
  check.eq(check.pack(getLightInfo(n, QVX7_POSITION)).n, 0, "light " .. n .. " names nothing")
end
checkValues(check.pack(getLightInfo(8, QVX7_POSITION)), {8, 80, -16, 1}, "light 8 untouched by 0 and 9")
check.eq(check.pack(getLightInfo(1, QVX7_NAME)).n, 0, "an unknown light key gives nothing")

-- Camera: the script heading is 180 minus the stored one; angles are wrapped.
setCameraInfo(QVX7_POSITION, 1, 2, 3)
checkValues(check.pack(getCameraInfo(QVX7_POSITION)), {1, 2, 3}, "camera position")
-- A position with a number that is not finite as a float is refused whole.
for _, bad in ipairs({{0/0, 0, 0}, {0, -1/0, 0}, {0, 0, 1e39}}) do
  setCameraInfo(QVX7_POSITION, unpack(bad))
  checkValues(check.pack(getCameraInfo(QVX7_POSITION)), {1, 2, 3}, "camera position " .. table.concat(bad, ","))
end
local cameraRows = {
  {{10, 30, 5}, {10, 30, 5}},
  {{0, 200, 0}, {0, -160, 0}},
  {{370, -90, -190}, {10, -90, 170}},
  {{0/0, 1/0, -1/0}, {0, 0, 0}},       -- not finite: 0
}
for _, row in ipairs(cameraRows) do
  setCameraInfo(QVX7_ROTATION, unpack(row[1]))
  checkValues(check.pack(getCameraInfo(QVX7_ROTATION)), row[2], "camera rotation " .. table.concat(row[1], ","))
end
-- The matrix round trip: what the getter gives, the setter takes back to the same camera.
setCameraInfo(QVX7_POSITION, -4, 5, 6)
setCameraInfo(QVX7_ROTATION, 20, 40, 10)
local m = check.pack(getCameraInfo(QVX7_MATRIX))
check.eq(m.n, 16, "sixteen matrix numbers")
checkValues({n = 3, m[13], m[14], m[15]}, {-4, 5, 6}, "matrix translation")
setCameraInfo(QVX7_ROTATION, 0, 0, 0)
setCameraInfo(QVX7_POSITION, 0, 0, 0)
setCameraInfo(QVX7_MATRIX, unpack(m, 1, 16))
checkValues(check.pack(getCameraInfo(QVX7_ROTATION)), {20, 40, 10}, "angles from the matrix")
checkValues(check.pack(getCameraInfo(QVX7_POSITION)), {-4, 5, 6}, "position from the matrix")
for _, at in ipairs({1, 14}) do  -- a rotation number, a position number
  local bad = {unpack(m, 1, 16)}
  bad[at] = 0/0
  setCameraInfo(QVX7_MATRIX, unpack(bad, 1, 16))
  checkValues(check.pack(getCameraInfo(QVX7_ROTATION)), {20, 40, 10}, "a matrix with a NaN keeps the angles")
  checkValues(check.pack(getCameraInfo(QVX7_POSITION)), {-4, 5, 6}, "and the position")
end
check.eq(check.pack(getCameraInfo(QVX7_SIZE)).n, 0, "an unknown camera key gives nothing")

-- Scene settings. Rows: key, values set, values read back.
local sceneRows = {
  {QVX7_TINT_COLOR, {0.5, 0.25, 1}, {0.5, 0.25, 1}},
  {QVX7_FOG, {true, 0.1, 0.2, 0.3, 5, 50}, {true, 0.1, 0.2, 0.3, 5, 50}},
  {QVX7_BACKGROUND_COLOR, {0.2, 0.4, 0.6}, {0.2, 0.4, 0.6}},
  {QVX7_FOV, {true, 60}, {true, 60}},
  {QVX7_FOV, {false, 70}, {false, 70}},                   -- false switches to the isometric view
  {QVX7_ISOMETRIC, {true, -5, 5, -4, 4}, {true, -5, 5, -4, 4}},
  {QVX7_ISOMETRIC, {false, -6, 6, -3, 3}, {false, -6, 6, -3, 3}},
  {QVX7_MOUSE_VIEW, {false, 0.5}, {false, 0.5}},
  {QVX7_SPEED, {2}, {2}},
  {QVX7_MESH_FILE, {"Data/level.obj"}, {"Data/level.obj"}},
  {QVX7_MESH_FILE, {string.rep("m", 2000)}, {string.rep("m", 1023)}},  -- cut to the field
  {QVX7_RECEIVE_SHADOW, {true}, {true}},
  {QVX7_RUN_IN_BACKGROUND, {true}, {true}},
  {QVX7_LOD_DISTANCES, {0, 2^-100, 30, 1000000}, {0, 2^-100, 30, 1000000}},
  {QVX7_LOD_DISTANCES, {10, 20, 30, 40}, {10, 20, 30, 40}},
  {QVX7_SOUND_DAMPING, {0.1, 0.2, 0.3, 50}, {0.1, 0.2, 0.3, 50}},
  {QVX7_CAMERA_DROP, {true}, {true}},
  {QVX7_CAMERA_DROP, {false}, {false}},
}
for _, row in ipairs(sceneRows) do
  check.eq(check.pack(setSceneInfo(row[1], unpack(row[2]))).n, 0, "setter " .. row[1] .. " returns nothing")
  checkValues(check.pack(getSceneInfo(row[1])), row[3], "scene key " .. row[1])
end
setSceneInfo(QVX7_SPEED, 1)
setSceneInfo(QVX7_RUN_IN_BACKGROUND, false)
check.eq(getSceneInfo(QVX7_FOV), true, "the isometric switch-off is perspective")

-- Level-of-detail distances the levels do not act on are refused whole with one console line; ones
-- that are not finite are refused as every scene number is, without one. A subnormal one is read as
-- 0, as every setter reads it. Rows: the case, the second distance, the console lines, and the
-- distances read back when they are not the ones kept.
for _, row in ipairs({{"negative", -1, 1}, {"subnormal, read as 0", 1e-40, 0, {10, 0, 30, 40}},
                      {"past the reach", 2e6, 1}, {"NaN", 0/0, 0}}) do
  local what, bad, lineCount, readBack = unpack(row)
  setSceneInfo(QVX7_LOD_DISTANCES, 10, 20, 30, 40)
  local lines, console = {}, print
  print = function(text) lines[#lines + 1] = text end
  setSceneInfo(QVX7_LOD_DISTANCES, 10, bad, 30, 40)
  print = console
  checkValues(check.pack(getSceneInfo(QVX7_LOD_DISTANCES)), readBack or {10, 20, 30, 40}, "distances kept: " .. what)
  check.eq(#lines, lineCount, "distances " .. what .. ": console lines")
end

-- The route path setter gives back its text.
local route = getSceneInfo(QVX7_ROUTE_PATH)
check.eq(setSceneInfo(QVX7_ROUTE_PATH, route), route, "the route path comes back")
check.eq(getSceneInfo(QVX7_ROUTE_PATH), route, "route path unchanged")

-- Read-only keys answer with their counts.
for _, row in ipairs({{QVX7_MOUSE_RAY, 6}, {QVX7_FPS, 1}, {QVX7_MATRIX, 16}, {QVX7_FULLSCREEN, 1},
                      {QVX7_MOUSE_DELTA, 2}, {QVX7_MOUSE_WHEEL, 2}, {QVX7_GLSL, 1},
                      {QVX7_TRIANGLES_DRAWN, 1}, {QVX7_SORTING_SWAPS, 1}}) do
  check.eq(check.pack(getSceneInfo(row[1])).n, row[2], "scene key " .. row[1] .. " count")
end
check.eq(check.pack(getSceneInfo(QVX7_PROJECT, 0, 0, -10)).n, 3, "projection count")
local hit = check.pack(getSceneInfo(QVX7_HIT, 0, 10, 0, 0, -10, 0))
check.eq(hit.n, 10, "ten hit values")
check.eq(hit[1], false, "nothing hit without a level mesh")
check.eq(check.pack(getSceneInfo(QVX7_SKYBOX)).n, 0, "the skybox is not read back")
setSceneInfo(QVX7_SKYBOX, "crate.wtf")
setSceneInfo(QVX7_SKYBOX, "nothing.wtf")   -- a missing model leaves no skybox

-- Settings reach their readers: the clock stands still at speed 0 and runs again at 1.
local stopped
check.passes({
  function() setSceneInfo(QVX7_SPEED, 0) end,
  function() stopped = time() end,
  function() end,
  function()
    check.eq(time(), stopped, "game time stands still at speed 0")
    setSceneInfo(QVX7_SPEED, 1)
  end,
  function() end,
  function() check.that(time() > stopped, "game time runs again") end,
})
