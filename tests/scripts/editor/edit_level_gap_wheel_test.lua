-- Wheel notches of "Data/edit level.lua" that come many between two passes, through XTest input (a
-- flick of a free-spinning wheel on a slow frame), with keys and clicks around them: the notches of a
-- flick zoom the view they were turned over, a step each, in one pass; what comes after them is
-- neither lost nor held back, however the pointer moved over the view or the wheel turned both ways
-- at once; a key acts on the view under the pointer where it was typed; the R key's zoom and the
-- wheel's add up.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local R, V = "AD04", "AB04"
local FLICK = 520   -- more notches than hands make, more than the queue once held
local left, top, right, bottom = qvx7_GetWindowBounds__4i()
local perspective = {math.floor(left + (right - left) / 4), math.floor(top + (bottom - top) / 4 + 30)}
local topView = {math.floor(left + (right - left) * 3 / 4), math.floor(top + (bottom - top) / 4)}
local frontView = {math.floor(left + (right - left) / 4), math.floor(top + (bottom - top) * 3 / 4)}

local function flick(n, button)
  for _ = 1, n do
    qvx7test.button(button or 5, true)
    qvx7test.button(button or 5, false)
  end
end

local function tap(key)
  qvx7test.key(key, true)
  apart()
  qvx7test.key(key, false)
  apart()
end

local function scales() return check.pack(qvx7_Get2DViewScales__3f()) end

check.run(function()
  check.wait(2)
  qvx7test.warp(topView[1], topView[2])
  check.wait(3)
  local before = scales()
  flick(1, 4)
  check.wait(3)
  local step = scales()[1] / before[1]
  check.that(math.abs(step - 1) > 1e-3, "a notch zooms the top view: " .. step)
  before = scales()
  tap(R)
  check.wait(3)
  local rStep = scales()[1] / before[1]
  check.that(math.abs(rStep - 1) > 1e-3, "R zooms the top view: " .. rStep)

  -- Each row: what is sent in one gap or two (after the pointer is put over the top view), then the
  -- zoom of the top view and of the front view (nil: some zoom) it leaves within the passes given
  -- (6 unless told).
  local zooms = {
    {"three notches over the top view, then the pointer on to the front view", function()
      flick(3, 4)
      qvx7test.warp(frontView[1], frontView[2])
    end, step ^ 3, 1},
    {"three notches over the top view, then the pointer on to the perspective view", function()
      flick(3, 4)
      qvx7test.warp(perspective[1], perspective[2])
    end, step ^ 3, 1},
    {"R, then a notch down, in one gap: R's step and the notch's", function()
      tap(R)
      flick(1, 5)
    end, rStep / step, 1},
    {"R, then a notch down in the next pass: both steps", function()
      tap(R)
      check.wait(1)
      flick(1, 5)
    end, rStep / step, 1},
    {"thirty notches while the pointer jiggles over the top view, then R over the front view", function()
      for n = 1, 30 do
        qvx7test.warp(topView[1] + 5 * (n % 2), topView[2])
        flick(1, 4)
      end
      qvx7test.warp(frontView[1], frontView[2])
      tap(R)
    end, step ^ 30, rStep, 4},
    {"thirty diagonal turns over the top view, then R over the front view", function()
      for _ = 1, 30 do
        flick(1, 4)
        flick(1, 7)
      end
      qvx7test.warp(frontView[1], frontView[2])
      tap(R)
    end, step ^ 30, rStep, 4},
    {"R pressed over the front view, then a notch over the top view; R let go a pass later", function()
      qvx7test.warp(frontView[1], frontView[2])
      qvx7test.key(R, true)
      qvx7test.warp(topView[1], topView[2])
      flick(1, 4)
      check.wait(1)
      qvx7test.key(R, false)
    end, step, nil, 4},
    {"the perspective view alone, then V, three notches over the top view, two over the front view, in one gap",
     function()
      tap(V)
      check.wait(3)
      qvx7test.key(V, true)
      qvx7test.key(V, false)
      qvx7test.warp(topView[1], topView[2])
      flick(3, 4)
      qvx7test.warp(frontView[1], frontView[2])
      flick(2, 4)
    end, step ^ 3, step ^ 2, 10},
    {"the perspective view alone, then V, R over the top view, F over the front view, in one gap", function()
      tap(V)
      check.wait(3)
      qvx7test.key(V, true)
      qvx7test.key(V, false)
      qvx7test.warp(topView[1], topView[2])
      qvx7test.key(R, true)
      qvx7test.warp(frontView[1], frontView[2])
      qvx7test.key("AC04", true)   -- F
      qvx7test.key(R, false)
      qvx7test.key("AC04", false)
    end, rStep, 1 / rStep, 10},
    {"Space held at the centre, then let go, three notches over the top view, two over the front view, in one gap",
     function()
      qvx7test.warp(math.floor((left + right) / 2), math.floor((top + bottom) / 2))
      check.wait(3)
      qvx7test.key("SPCE", true)
      check.wait(6)
      qvx7test.key("SPCE", false)
      qvx7test.warp(topView[1], topView[2])
      flick(3, 4)
      qvx7test.warp(frontView[1], frontView[2])
      flick(2, 4)
    end, step ^ 3, step ^ 2, 10},
    -- The notch comes in the pass that ends the look, which began with the look on. Down, to undo the
    -- steps in above, so that the view stays clear of its narrowest.
    {"Space down and up, then a notch down, in one gap over the top view", function()
      qvx7test.key("SPCE", true)
      qvx7test.key("SPCE", false)
      flick(1, 5)
    end, 1 / step, 1},
    {"Space held three passes over the top view; Space up, then a notch down, in one gap", function()
      qvx7test.key("SPCE", true)
      check.wait(3)
      qvx7test.key("SPCE", false)
      flick(1, 5)
    end, 1 / step, 1},
    {"Space held over the top view, 40 px of look; Space up, then a notch down, in one gap", function()
      qvx7test.key("SPCE", true)
      check.wait(2)
      qvx7test.motion(40, 0)
      check.wait(2)
      qvx7test.key("SPCE", false)
      flick(1, 5)
    end, 1 / step, 1},
  }
  for _, row in ipairs(zooms) do
    qvx7test.warp(topView[1], topView[2])
    check.wait(3)
    local was = scales()
    row[2]()
    check.wait(row[5] or 6)
    local now = scales()
    check.that(math.abs(now[1] / was[1] - row[3]) < 1e-3 * row[3],
               row[1] .. ": the top view zooms x" .. now[1] / was[1] .. ", not x" .. row[3])
    local front = now[2] / was[2]
    check.that(row[4] and math.abs(front - row[4]) < 1e-3 or not row[4] and math.abs(front - 1) > 1e-3,
               row[1] .. ": the front view zooms x" .. front)
  end

  -- Tool 0: a click over the perspective view, the pointer on to the top view and R tapped twice, in
  -- one gap: R zooms the top view, where it was typed, and the camera stays.
  check.hold("AE10", 0)
  qvx7test.warp(perspective[1], perspective[2])
  check.wait(3)
  local was, camera = scales(), qvx7_GetCameraInfo__s()
  qvx7test.button(1, true)
  qvx7test.button(1, false)
  qvx7test.warp(topView[1], topView[2])
  tap(R)
  tap(R)
  check.wait(8)
  check.that(math.abs(scales()[1] / was[1] - rStep ^ 2) < 1e-3, "R typed after a click zooms the view under the " ..
             "pointer at R two steps: x" .. scales()[1] / was[1])
  check.eq(qvx7_GetCameraInfo__s(), camera, "R typed over the top view after a click moves no camera")

  -- Over the perspective view (where the wheel zooms nothing): a flick, then V; and W held, a flick,
  -- W let go. What comes after the flick acts within a few passes.
  qvx7test.warp(perspective[1], perspective[2])
  check.wait(3)
  local counts = countCalls({"qvx7_SetFourViews_b"})
  counts.qvx7_SetFourViews_b = 0
  flick(100, 4)
  qvx7test.key(V, true)
  qvx7test.key(V, false)
  check.wait(5)
  check.eq(counts.qvx7_SetFourViews_b, 1, "V typed after a flick of 100 notches acts within 5 passes")
  tap(V)
  check.wait(5)
  qvx7test.key(W, true)
  check.wait(3)
  flick(100, 4)
  qvx7test.key(W, false)
  check.wait(3)
  camera = qvx7_GetCameraInfo__s()
  check.wait(5)
  check.eq(qvx7_GetCameraInfo__s(), camera, "W let go behind a flick of 100 notches stops the camera")

  -- Over the perspective view: a flick, Ctrl down; a pass later S tapped and Ctrl let go. S counts
  -- with Ctrl (a save), the camera does not step back.
  qvx7test.warp(perspective[1], perspective[2])
  check.wait(3)
  camera = qvx7_GetCameraInfo__s()
  local saves = countCalls({"saveLevel"})
  saves.saveLevel = 0
  flick(FLICK)
  qvx7test.key("LCTL", true)
  check.wait(1)
  tap(S)
  qvx7test.key("LCTL", false)
  check.wait(8)
  check.eq(qvx7_GetCameraInfo__s(), camera, "S typed with Ctrl held behind a flick: the camera stays")
  check.eq(saves.saveLevel, 1, "S typed with Ctrl held behind a flick saves the level")

  -- Tool 2, the whole mesh selected, a press on the coloured axes held; a flick, then the release.
  -- The release ends the drag: the mouse moved afterwards moves nothing.
  check.hold("AE02", 0)
  local centreH, centreV = pressAxesHeld()
  local bounds = check.pack(qvx7_GetMeshBounds__6f())
  flick(FLICK)
  qvx7test.button(1, false)
  check.wait(3)
  local held = 0
  for n = 1, 6 do
    qvx7test.warp(centreH + 10 * n, centreV)
    check.wait(1)
    if qvx7_IsMouseButtonDown__b() then held = held + 1 end
  end
  check.eq(held, 0, "passes with the button shown down after its release behind a flick")
  check.values(check.pack(qvx7_GetMeshBounds__6f()), bounds, "the mesh after the release and the mouse moved")
end, scriptPass)
