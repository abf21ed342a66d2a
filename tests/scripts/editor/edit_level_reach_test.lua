-- How far the editor of "Data/edit level.lua" reaches, through XTest input: with the top view zoomed
-- out to its widest, a click of the placing tools (3, and 1 and 4 with a vertex selected) where a new
-- vertex would lie beyond 1000000 places nothing while one within places it, and a drag of the
-- path-point tool stops its points at that bound; the wheel and the R and F keys hold a 2D view's zoom
-- to its range, 0.01 to 1000000; the view keys hold the perspective camera within 1000000.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local left, top, right, bottom = qvx7_GetWindowBounds__4i()

-- The window pixel of (x, z) in the top view (the upper right quarter, centred on the origin).
local function topView(x, z)
  local perUnit = (bottom - top) / 4 / qvx7_Get2DViewScales__3f()
  return math.floor(left + (right - left) * 3 / 4 + x * perUnit + 0.5), math.floor(top + (bottom - top) / 4 + z * perUnit + 0.5)
end

local function topViewScale() return (qvx7_Get2DViewScales__3f()) end

local function selectionBounds() return check.pack(qvx7_GetMeshBounds__6f()) end

check.run(function()
  check.wait(2)
  local scales = check.pack(qvx7_Get2DViewScales__3f())
  qvx7_Set2DViewScales_3f(1e6, scales[2], scales[3])
  check.eq(topViewScale(), 1e6, "the top view zooms out to 1000000")

  -- Rows: the case, the tool's key, where the click falls (x in the top view), whether it places a
  -- vertex. The first row's vertex stays selected for the rows after it.
  local clicks = {
    {"tool 3 within reach", "AE03", 5e5, true},
    {"tool 3 beyond reach", "AE03", 1.2e6, false},
    {"tool 1 beyond reach, a vertex selected", "AE01", 1.2e6, false},
    {"tool 4 beyond reach, a vertex selected", "AE04", -1.2e6, false},
  }
  local placed   -- x of the first row's vertex, near 500000 (a pixel is 13333 wide)
  for _, row in ipairs(clicks) do
    local what, key, x, places = unpack(row)
    check.hold(key, 0)
    local count = meshVertexCount()
    check.drag(topView(x, 0))
    check.eq(meshVertexCount(), count + (places and 1 or 0), what .. ": vertices placed")
    local b = selectionBounds()
    placed = placed or b[1]
    check.that(math.abs(placed - 5e5) < 2e4 and b[1] == placed and b[2] == placed,
               what .. ": the vertex near 500000 is the selection: " .. b[1] .. ", " .. b[2])
  end

  -- That vertex becomes a path's point; dragged with the path-point tool 15 pixels (200000) a pass
  -- to the right, the point and the vertex go twice that way and no farther.
  qvx7_CreatePath_s("far")
  qvx7_AddToPath_i(1)
  check.hold("AE06", 0)
  local h, v = topView(placed, 0)
  check.drag(h, v, 60, 0)
  local x = tonumber(qvx7_GetPathInfo_i_s(1):match("^([^,]+),"))
  check.that(x > placed + 1 and x <= 1e6, "the path point moved and stays within reach: " .. x)
  local b = selectionBounds()
  check.that(b[1] > placed + 1 and b[2] <= 1e6, "the vertex moved with it and stays within reach: " .. b[2])
  local all = meshBounds()
  for k = 1, 6 do check.that(math.abs(all[k]) <= 1e6, "the level mesh stays within reach: " .. all[k]) end

  -- Rows: the case, the top view's zoom first, the step in or out, the zoom after it.
  local function wheel(button)
    return function()
      qvx7test.button(button, true)
      qvx7test.button(button, false)
      check.wait(2)
    end
  end
  local zooms = {
    {"the wheel out at the widest", 9.5e5, wheel(5), 1e6},
    {"F at the widest", 9.5e5, function() check.hold("AC04", 0) end, 1e6},
    {"the wheel in at the narrowest", 0.0105, wheel(4), 0.01},
    {"R at the narrowest", 0.0105, function() check.hold("AD04", 0) end, 0.01},
  }
  qvx7test.warp(topView(0, 0))
  check.wait(2)
  for _, row in ipairs(zooms) do
    local what, first, step, after = unpack(row)
    qvx7_Set2DViewScales_3f(first, scales[2], scales[3])
    check.eq(topViewScale(), first, what .. ": the zoom first")
    step()
    check.that(math.abs(topViewScale() - after) <= after * 1e-6, what .. ": " .. topViewScale())
  end

  -- Shift with the view keys over the perspective view, the camera at a corner of the world's reach:
  -- each key moves it (away from one of the two corners) but never beyond 1000000 on an axis.
  local function camera() return check.pack(getCameraInfo(QVX7_POSITION)) end
  qvx7test.warp(left + (right - left) / 4, top + (bottom - top) / 4)
  check.wait(2)
  qvx7test.key("LFSH", true)
  for _, key in ipairs({"AD04", "AC04", "AD02", "AC02", "AC01", "AC03"}) do   -- R, F, W, S, A, D
    local moved = false
    for _, corner in ipairs({1e6, -1e6}) do
      setCameraInfo(QVX7_POSITION, corner, corner, corner)
      check.hold(key, 0)
      local c = camera()
      for k = 1, 3 do
        check.that(math.abs(c[k]) <= 1e6, key .. " from " .. corner .. ": the camera stays within reach: " .. c[k])
        moved = moved or c[k] ~= corner
      end
    end
    check.that(moved, key .. " moves the camera")
  end
  qvx7test.key("LFSH", false)
  check.wait(2)
end, scriptPass)
