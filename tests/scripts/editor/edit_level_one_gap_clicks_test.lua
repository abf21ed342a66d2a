-- Presses and releases of the mouse button that come between two passes of "Data/edit level.lua",
-- through XTest input (as on a slow frame): the program reads the button once a pass, and such
-- events are shown one a pass, none lost. A click whose press and release fall in one gap places a
-- vertex with tool 3; with tool 2, a release and a new press on empty space in one gap end the drag,
-- and the new press moves nothing (it starts a rectangle selection), so one Ctrl+Z takes back the
-- drag.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local left, top, right, bottom = qvx7_GetWindowBounds__4i()

check.run(function()
  check.wait(2)
  check.hold("AE03", 0)   -- 3: place vertices
  local before = meshVertexCount()
  qvx7test.warp(math.floor(left + (right - left) * 3 / 4 - 60), math.floor(top + (bottom - top) / 4 + 40))
  check.wait(2)
  qvx7test.button(1, true)
  qvx7test.button(1, false)
  check.wait(3)
  check.eq(meshVertexCount(), before + 1, "a click within one gap places a vertex")

  check.hold("AE02", 0)   -- 2: select and move vertices
  meshVertexCount()
  local opened = check.readFile("Data/look.obj")
  -- The yard's corner (-12, -12), dragged 20 pixels left; released, and in the same gap pressed
  -- again 40 pixels right of and below where it was, then dragged 20 pixels left.
  local h, v = topViewPixel(-12, -12)
  qvx7test.warp(h, v)
  check.wait(2)
  qvx7test.button(1, true)
  check.wait(2)
  for step = 1, 4 do
    qvx7test.warp(h - 5 * step, v)
    check.wait(1)
  end
  local corner = check.pack(qvx7_GetMeshBounds__6f())   -- the dragged corner, selected
  qvx7test.button(1, false)
  qvx7test.warp(h + 40, v + 40)
  qvx7test.button(1, true)
  check.wait(2)
  for step = 1, 4 do
    qvx7test.warp(h + 40 - 5 * step, v + 40)
    check.wait(1)
  end
  qvx7test.button(1, false)
  check.wait(3)
  meshVertexCount()
  -- The level's OBJ export is scaled: 660 to a unit.
  local stays = false
  for x, y, z in check.readFile("Data/look.obj"):gmatch("\nv (%S+) (%S+) (%S+)") do
    stays = stays or (math.abs(x - corner[1] * 660) < 1 and math.abs(y - corner[3] * 660) < 1 and
                      math.abs(z - corner[5] * 660) < 1)
  end
  check.that(corner[1] < -12.5, "the first drag moved the corner left: " .. corner[1])
  check.that(stays, "the press after the release in one gap left the corner where the first drag put it")
  ctrl("AB01")   -- Z
  meshVertexCount()
  check.eq(check.readFile("Data/look.obj"), opened, "one Ctrl+Z takes back the first drag")
end, scriptPass)
