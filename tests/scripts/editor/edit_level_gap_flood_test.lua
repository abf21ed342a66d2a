-- More events in one gap than the queue keeps (a flood of wheel notches, up and down in turn, each
-- its own event) let everything before them go; what the user does after them in the same gap counts
-- against the keyboard and button as they are, not as the last frame showed them.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local CAP = 65536

-- Notches enough that, with the events already queued, the last finds the queue full.
local function flood(n)
  for i = 1, n do
    local button = i % 2 == 0 and 4 or 5
    qvx7test.button(button, true)
    qvx7test.button(button, false)
  end
end

check.run(function()
  check.wait(2)
  local left, top = qvx7_GetWindowBounds__4i()

  -- Over the perspective view (the wheel zooms nothing there): Ctrl pressed and held, the flood, S
  -- tapped, in one gap. Ctrl is down at the S: a save, and the camera does not step back.
  qvx7test.warp(left + 100, top + 75)
  check.wait(3)
  local camera = qvx7_GetCameraInfo__s()
  local saves = countCalls({"saveLevel"})
  saves.saveLevel = 0
  qvx7test.key("LCTL", true)
  flood(CAP)
  qvx7test.key(S, true)
  qvx7test.key(S, false)
  for _ = 1, 6 do
    check.wait(1)
    if saves.saveLevel > 0 or qvx7_GetCameraInfo__s() ~= camera then break end
  end
  qvx7test.key("LCTL", false)
  check.wait(4)
  check.eq(saves.saveLevel, 1, "S typed with Ctrl held after a flood saves")
  check.eq(qvx7_GetCameraInfo__s(), camera, "S typed with Ctrl held after a flood moves no camera")

  -- Tool 2, the whole mesh selected, a press on the coloured axes held; the release, the flood, then
  -- the pointer moved on with W tapped, in one gap. The button is up after it and the mesh stays.
  check.hold("AE02", 0)
  local centreH, centreV = pressAxesHeld()
  local bounds = check.pack(qvx7_GetMeshBounds__6f())
  qvx7test.button(1, false)
  flood(CAP)
  for step = 1, 6 do
    qvx7test.warp(centreH + 15 * step, centreV)
    qvx7test.key(W, true)
    apart()
    qvx7test.key(W, false)
  end
  local held = 0
  for _ = 1, 14 do
    check.wait(1)
    if qvx7_IsMouseButtonDown__b() then held = held + 1 end
  end
  check.eq(held, 0, "passes with the button shown down after its release and a flood")
  check.values(check.pack(qvx7_GetMeshBounds__6f()), bounds, "the mesh after the release, a flood and the mouse moved")
end, scriptPass)
