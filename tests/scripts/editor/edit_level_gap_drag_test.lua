-- Drags of "Data/edit level.lua" whose motion, keys, notches and release come several between two
-- passes, through XTest input (as on a slow frame): the drag goes as far as the hand went, however
-- many passes the gap's events take, and ends where the button was let go.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local H = "AC06"   -- a key that does nothing in the editor

local function tap(key)
  qvx7test.key(key, true)
  qvx7test.key(key, false)
end

local function notch()
  qvx7test.button(5, true)
  qvx7test.button(5, false)
end

-- Whether the two bounds agree within a tenth of a unit on each side.
local function sameBounds(a, b)
  for i = 1, 6 do
    if math.abs(a[i] - b[i]) > 0.1 then return false end
  end
  return true
end

check.run(function()
  check.wait(2)
  check.hold("AE02", 0)   -- 2: the vertex tool
  local left, top, right, bottom = qvx7_GetWindowBounds__4i()
  local centreH, centreV = left + math.floor((right - left) / 2), top + math.floor((bottom - top) / 2)

  -- The coloured axes, the whole mesh selected: a press on them, and with the pointer parked at the
  -- window's centre, the hand's 20 px to the right made as the row says; the release passes later
  -- or in the same gap. The mesh turns as the plain 20 px drag with a pass before the release turns it.
  local function turnAxes(gap)
    pressAxesHeld()
    local releasedInGap = gap()
    if not releasedInGap then
      check.wait(8)
      qvx7test.button(1, false)
    end
    check.wait(4)
    local bounds = check.pack(qvx7_GetMeshBounds__6f())
    ctrl("AB01")   -- Ctrl+Z takes the drag back whole
    check.wait(3)
    return bounds
  end
  -- In one gap the pointer goes 20 px right in taps steps, with an event after each: what taps out.
  local function stepsWith(taps, event)
    return function()
      for i = 1, taps do
        qvx7test.warp(centreH + math.floor(20 * i / taps), centreV)
        if i > 1 then apart() end
        event()
      end
    end
  end
  local plain = turnAxes(function() qvx7test.warp(centreH + 20, centreV) end)
  check.that(not sameBounds(plain, check.pack(qvx7_GetMeshBounds__6f())), "a 20 px drag of the axes turns the mesh")
  local axesRows = {
    {"two taps of a key in the drag's gap", stepsWith(2, function() tap(H) end)},
    {"eight taps of a key in the drag's gap", stepsWith(8, function() tap(H) end)},
    {"two taps of W (a camera key) in the drag's gap", stepsWith(2, function() tap(W) end)},
    {"two wheel notches in the drag's gap", stepsWith(2, notch)},
    {"the release in the drag's gap", function()
      qvx7test.warp(centreH + 20, centreV)
      qvx7test.button(1, false)
      return true
    end},
  }
  for _, row in ipairs(axesRows) do
    local bounds = turnAxes(row[2])
    check.that(sameBounds(bounds, plain), row[1] .. " turns as the plain drag: " .. table.concat(bounds, " ") ..
               " against " .. table.concat(plain, " "))
  end

  -- The whole mesh dragged by its corner vertex (12, 12) in the top view: a press, what the row does
  -- while the button is held, then 30 px right of the corner and the release in one gap: the mesh
  -- ends where it was let go. Space during the drag (a look) leaves the drag going: the pointer comes
  -- back where Space went down, and the look's own motion drags nothing. The mesh's bounds read in the
  -- middle of the drag show it 10 px on and leave it going.
  local h, v = topViewPixel(12, 12)
  local perUnit = (bottom - top) / 4 / qvx7_Get2DViewScales__3f()
  local function held(passes) return function() check.wait(passes) end end
  local function movedBy(bounds, before) return bounds[1] - before[1] end
  local dragRows = {
    {"a press held, then the motion and the release in one gap", held(3)},
    {"the press, the motion and the release in one gap", held(0)},
    {"a press held, 10 px, Space down and up in one gap, then the motion and the release", function()
      check.wait(2)
      qvx7test.warp(h + 10, v)
      check.wait(2)
      qvx7test.key("SPCE", true)
      qvx7test.key("SPCE", false)
      check.wait(3)
    end},
    {"a press held, 10 px, Space held three passes with 40 px of look, then the motion and the release",
     function()
      check.wait(2)
      qvx7test.warp(h + 10, v)
      check.wait(2)
      qvx7test.key("SPCE", true)
      check.wait(2)
      qvx7test.motion(40, 0)
      check.wait(1)
      qvx7test.key("SPCE", false)
      check.wait(3)
    end},
    {"a press held, 10 px, the mesh's bounds read, then the motion and the release", function(before)
      check.wait(2)
      qvx7test.warp(h + 10, v)
      check.wait(2)
      local midway = movedBy(meshBounds(), before)
      check.that(math.abs(midway - 10 / perUnit) < 0.05, "bounds read during a drag show it 10 px on: " .. midway)
    end},
  }
  local camera = check.pack(getCameraInfo(QVX7_ROTATION))
  for _, row in ipairs(dragRows) do
    qvx7_SelectWholeMesh()
    local before = check.pack(qvx7_GetMeshBounds__6f())
    qvx7test.warp(h, v)
    check.wait(2)
    qvx7test.button(1, true)
    row[2](before)
    qvx7test.warp(h + 30, v)
    qvx7test.button(1, false)
    check.wait(4)
    local moved = movedBy(check.pack(qvx7_GetMeshBounds__6f()), before)
    check.that(math.abs(moved - 30 / perUnit) < 0.05, row[1] .. " moves the mesh where it was let go: " ..
               moved .. " against " .. 30 / perUnit)
    ctrl("AB01")
    check.wait(3)
    setCameraInfo(QVX7_ROTATION, unpack(camera))
  end

  -- Looks (Space down, 20 px right, Space up) in one gap, then, the passes later that the row says, a
  -- press on the corner held for a 20 px drag over passes: the pointer comes back where Space went
  -- down, so the press takes the corner alone and the drag moves it. A press made before the program
  -- has brought the pointer back (in the pass where the last look ends) counts there too.
  local function lookThenDrag(looks, later)
    selectNoVertex()
    qvx7test.warp(h, v)
    check.wait(2)
    for look = 1, looks do
      if look > 1 then apart() end
      qvx7test.key("SPCE", true)
      qvx7test.motion(20, 0)
      qvx7test.key("SPCE", false)
    end
    check.wait(later)
    qvx7test.button(1, true)
    check.wait(2)
    for _ = 1, 2 do
      qvx7test.motion(10, 0)
      check.wait(1)
    end
    qvx7test.button(1, false)
    check.wait(looks + 4)
    local dragged = meshBounds()[2] - 12
    ctrl("AB01")
    check.wait(3)
    setCameraInfo(QVX7_ROTATION, unpack(camera))
    return dragged
  end
  for looks = 1, 2 do
    for later = 0, 5 do
      local dragged = lookThenDrag(looks, later)
      check.that(math.abs(dragged - 20 / perUnit) < 0.05, looks .. " look(s) in one gap, a press " .. later ..
                 " passes later drags the corner 20 px: " .. dragged .. " against " .. 20 / perUnit)
    end
  end
end, scriptPass)
