-- The editor's views, placement planes and settings through the commands of the real program: the
-- plane and scale settings read back, and the 3D point under a screen position taken from the level,
-- the plane in the perspective view, and the plane of the top view once the four views are drawn.
loadScript("Data/testlib/check.lua")

check.floor(10)
setCameraInfo(QVX7_POSITION, 0, 1, 0)

local left, top, right, bottom
local function point(x, y, useLevel)
  return check.pack(qvx7_Get3DPositionFrom2DCoordinates_2ib_3f(x, y, useLevel))
end

check.passes({
  function()
    qvx7_SetMode_i(1)
    left, top, right, bottom = qvx7_GetWindowBounds__4i()
    check.that(right - left >= 100 and bottom - top >= 100, "a game window")

    qvx7_SetPlaneInfo_if(4, 7.5)
    check.values(check.pack(qvx7_GetPlaneInfo__if()), {1, 7.5}, "plane 1 at z 7.5")
    qvx7_SetPlaneInfo_if(0, 0)
    qvx7_Set2DViewScales_3f(10, 20, 40)
    check.values(check.pack(qvx7_Get2DViewScales__3f()), {10, 20, 40}, "the 2D view scales")
    qvx7_SetMeshTool_i(2)
    qvx7_SetMeshAutoAligning_b(false)
    qvx7_SetMeshAlignmentSize_f(2)
    qvx7_SetDrawingWindow_s("Game")
    qvx7_CopyGLToRevWindow_4i(0, 0, 10, 10)
    qvx7_SetMeshTool_i(0)
  end,
  function()
    -- Halfway down the lower half of the window the ray falls one unit in two: it meets the floor
    -- 2 units ahead of the camera, and the plane z = -500 far below it.
    local x, y = left + math.floor((right - left) / 2), top + math.floor((bottom - top) * 3 / 4)
    qvx7_SetPlaneInfo_if(1, -500)
    local r = point(x, y, true)
    check.values(r, {r[1], 0, -2}, "the floor")
    check.that(math.abs(r[1]) < 0.05, "straight ahead")
    r = point(x, y, false)
    check.values(r, {r[1], r[2], -500}, "without the level the plane")
    check.that(r[2] < -200, "far below the floor")
    qvx7_SetPlaneInfo_if(0, 0)
    check.eq(point(x, top + math.floor((bottom - top) / 2) - 1, false).n, 0, "a level ray meets no plane y = 0: no values")
    qvx7_SetFourViews_b(true)
  end,
  function()
    -- The top view shows x from -10 a to 10 a and z from -10 to 10 around its centre (0, 0, 0); the
    -- mouse over it makes y = 0 the plane.
    local w, h = right - left, bottom - top
    local x, y = left + math.floor(w / 2) + math.floor(w / 4), top + math.floor(h / 4)
    qvx7_FoolMousePosition_2i(x, y)
  end,
  function()
    local w, h = right - left, bottom - top
    local cx, cy = left + math.floor(w / 2) + math.floor(w / 4), top + math.floor(h / 4)
    local qw, qh = math.floor(w / 2), math.floor(h / 2)
    local r = point(cx + math.floor(qw / 4), cy + math.floor(qh / 4), false)
    check.values(r, {r[1], 0, r[3]}, "on plane y = 0")
    -- A quarter of the quadrant's half-width right and half-height down: a quarter of the extents.
    check.that(math.abs(r[1] - 10 * (w / h) * (math.floor(qw / 4) / (qw / 2))) < 0.2, "x to the right: " .. tostring(r[1]))
    check.that(math.abs(r[3] - 10 * (math.floor(qh / 4) / (qh / 2))) < 0.2, "z downward: " .. tostring(r[3]))
    qvx7_Set2DViewScales_3f(1e6, 20, 40)
    qvx7_FoolMousePosition_2i(cx, cy)
  end,
  function()
    -- At the widest zoom the top view reaches past the world's reach, and a pixel far outside the
    -- window farther still: a point there counts as nothing met, which gives no values as any miss
    -- (never a place at the origin, which a script could not tell from a point met there).
    -- Rows: the case, the pixel, whether a point is met.
    local w, h = right - left, bottom - top
    local cx, cy = left + math.floor(w / 2) + math.floor(w / 4), top + math.floor(h / 4)
    local qw = math.floor(w / 2)
    local far = {
      {"an eighth of the quadrant right", cx + math.floor(qw / 8), cy, true},
      {"a whole quadrant right", cx + qw, cy, false},
      {"far outside the window", -100000, 5, false},
    }
    for _, row in ipairs(far) do
      local r = point(row[2], row[3], false)
      if row[4] then
        check.that(r[1] > 1e5 and r[2] == 0 and math.abs(r[1]) <= 1e6 and math.abs(r[3]) <= 1e6,
                   row[1] .. ": a point within reach " .. table.concat(r, ", "))
      else
        check.eq(r.n, 0, row[1] .. ": nothing met, no values")
      end
    end
    qvx7_Set2DViewScales_3f(10, 20, 40)
    qvx7_SetFourViews_b(false)
  end,
})
