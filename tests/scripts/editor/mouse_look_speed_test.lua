-- The editor's mouse look at any mouse-look speed a script sets: the speed is held to +-1000, and
-- pointer jumps across the window leave the camera's turn finite, wrapped and its matrix finite,
-- also after the mouse look is off again; at an ordinary speed the jump still turns the camera.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

-- Rows: what, the speed given, the speed read back.
local rows = {
  {"an ordinary speed", 1, 1},
  {"an inverted speed", -0.5, -0.5},
  {"the largest speed", 1000, 1000},
  {"a speed of 1e37", 1e37, 1000},
  {"a speed of 3e38", 3e38, 1000},
  {"a speed of -3e38", -3e38, -1000},
}

local function finiteTurn(values, what)
  for i = 1, values.n do
    local v = values[i]
    check.that(v == v and math.abs(v) <= 180, what .. " [" .. i .. "] is " .. tostring(v))
  end
end

check.run(function()
  check.wait(2)
  local left, top = qvx7_GetWindowBounds__4i()
  for _, row in ipairs(rows) do
    local what, speed, held = unpack(row)
    setCameraInfo(QVX7_ROTATION, 10, 20, 30)
    qvx7test.warp(left + 100, top + 100)
    check.wait(2)
    setSceneInfo(QVX7_MOUSE_VIEW, true, speed)
    check.values(check.pack(getSceneInfo(QVX7_MOUSE_VIEW)), {true, held}, what .. ": the speed read back")
    check.wait(2)
    -- Two jumps of some 150 pixels from the window's centre: a heading made infinite by the first
    -- would become NaN with the second.
    for _, jump in ipairs({{350, 280}, {40, 30}}) do
      qvx7test.warp(left + jump[1], top + jump[2])
      check.wait(3)
    end
    local during = check.pack(getCameraInfo(QVX7_ROTATION))
    setSceneInfo(QVX7_MOUSE_VIEW, false, 1)
    check.wait(2)
    finiteTurn(during, what .. ": the turn during mouse look")
    finiteTurn(check.pack(getCameraInfo(QVX7_ROTATION)), what .. ": the turn after mouse look")
    local matrix = check.pack(getCameraInfo(QVX7_MATRIX))
    for i = 1, matrix.n do
      check.that(matrix[i] == matrix[i] and math.abs(matrix[i]) < math.huge, what .. ": matrix [" .. i .. "] is " .. tostring(matrix[i]))
    end
    check.that(not qvx7_GetCameraInfo__s():find("nan") and not qvx7_GetCameraInfo__s():find("inf"),
               what .. ": the camera text is finite")
    if speed == 1 then
      check.that(math.abs(during[2] - 20) > 1, what .. ": the jump turned the camera, heading " .. during[2])
    end
  end
end, scriptPass)
