-- Keys, clicks and wheel notches of "Data/edit level.lua" that come several between two passes,
-- through XTest input (as on a slow frame): none is lost, each counts in its order, a key with the
-- modifiers held at its press, a click where it was made, and the wheel a zoom step a notch.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local V, Z, BKSP = "AB04", "AB01", "BKSP"
local left, top, right, bottom = qvx7_GetWindowBounds__4i()

local function tap(key)
  qvx7test.key(key, true)
  qvx7test.key(key, false)
end

-- The level mesh's vertices, as its OBJ export (scale 1) writes them.
local function vertices()
  qvx7_SaveMeshAsOBJ_sf(os.getenv("QVX7_APP_FOLDER") .. "Data/look.obj", 1)
  local list = {}
  for x, y, z in check.readFile("Data/look.obj"):gmatch("\nv (%S+) (%S+) (%S+)") do
    list[#list + 1] = {tonumber(x), tonumber(y), tonumber(z)}
  end
  return list
end

-- The number of the mesh's vertices, 0 when it has none (its OBJ export then writes no file).
local function vertexCount()
  os.remove(os.getenv("QVX7_APP_FOLDER") .. "Data/look.obj")
  qvx7_SaveMeshAsOBJ_sf(os.getenv("QVX7_APP_FOLDER") .. "Data/look.obj", 1)
  return select(2, (check.readFile("Data/look.obj") or ""):gsub("\nv ", ""))
end

check.run(function()
  check.wait(2)
  qvx7test.warp(math.floor((left + right) / 2), math.floor((top + bottom) / 2))
  check.wait(2)
  local counts = countCalls({"qvx7_SetFourViews_b"})

  local presses = {
    {"V tapped, then pressed again in the next gap and held, switches the views twice", function()
      tap(V)
      check.wait(1)
      qvx7test.key(V, true)
      check.wait(4)
      qvx7test.key(V, false)
    end},
    {"V held, let go and pressed again in one gap, switches the views twice", function()
      qvx7test.key(V, true)
      check.wait(3)
      qvx7test.key(V, false)
      apart()
      qvx7test.key(V, true)
      check.wait(3)
      qvx7test.key(V, false)
    end},
  }
  for _, row in ipairs(presses) do
    counts.qvx7_SetFourViews_b = 0
    row[2]()
    check.wait(3)
    check.eq(counts.qvx7_SetFourViews_b, 2, row[1])
  end

  -- W, Ctrl+Z in one gap, Ctrl+Z in the next: the placement undone, then redone.
  local placed = placeVertex()
  tap("AD02")
  qvx7test.key("LCTL", true)
  tap(Z)
  qvx7test.key("LCTL", false)
  check.wait(1)
  qvx7test.key("LCTL", true)
  tap(Z)
  qvx7test.key("LCTL", false)
  check.wait(8)
  check.eq(meshVertexCount(), placed, "W, Ctrl+Z, then Ctrl+Z in the next gap undoes and redoes the placement")

  -- Tool 3: a click, then the pointer moved 60 pixels right, in one gap.
  local before = vertices()
  local h, v = topViewPixel(8, 8)
  qvx7test.warp(h, v)
  check.wait(2)
  qvx7test.button(1, true)
  qvx7test.button(1, false)
  qvx7test.warp(h + 60, v)
  check.wait(5)
  local after = vertices()
  check.eq(#after, #before + 1, "the click placed a vertex")
  local perUnit = (bottom - top) / 4 / qvx7_Get2DViewScales__3f()
  local old, x = {}, nil
  for _, vertex in ipairs(before) do old[table.concat(vertex, " ")] = true end
  for _, vertex in ipairs(after) do
    if not old[table.concat(vertex, " ")] then x = vertex[1] / 6.6 end
  end
  x = x or math.huge
  check.that(math.abs(x - 8) < 30 / perUnit, "the vertex is where the click was (x 8), not where the pointer went: " .. x)

  -- Two clicks at two points in one gap.
  local count = meshVertexCount()
  qvx7test.warp(h, v + 30)
  check.wait(2)
  qvx7test.button(1, true)
  qvx7test.button(1, false)
  qvx7test.warp(h + 30, v + 30)
  qvx7test.button(1, true)
  qvx7test.button(1, false)
  check.wait(6)
  check.eq(meshVertexCount(), count + 2, "two clicks in one gap place two vertices")

  -- Tool 2: the pointer rests over another view, then in one gap it moves onto the corner vertex
  -- (-12, -12) of the top view and the button goes down there. The press picks in the top view: it
  -- selects the corner, so Backspace deletes some of the mesh's triangles.
  check.hold("AE02", 0)
  local w, hh = right - left, bottom - top
  local cornerH, cornerV = topViewPixel(-12, -12)
  local restingOver = {
    {"a press moved onto the top view from the perspective view picks there", left + w / 4, top + hh / 4 + 40},
    {"a press moved onto the top view from the front view picks there", left + w / 4, top + hh * 3 / 4},
  }
  for _, row in ipairs(restingOver) do
    qvx7test.warp(math.floor(row[2]), math.floor(row[3]))
    check.wait(4)
    local polys = qvx7_GetNumberOfPolys__i()
    qvx7test.warp(cornerH, cornerV)
    qvx7test.button(1, true)
    check.wait(3)
    qvx7test.button(1, false)
    check.wait(4)
    check.hold(BKSP, 0)
    check.wait(3)
    local remaining = qvx7_GetNumberOfPolys__i()
    check.that(remaining > 0 and remaining < polys, row[1] .. ": triangles " .. polys .. ", then " .. remaining)
    if remaining < polys then
      ctrl(Z)
      check.wait(3)
    end
  end

  -- The corner (12, 12) of the top view holds two vertices, one over the other (y 0 and 1.5), far
  -- outside what the perspective camera sees. The pointer rests elsewhere, then in one gap moves onto
  -- the corner and the button goes down (the release in the same gap or passes later): the press picks
  -- in the top view and selects the upper vertex alone, as a slow click does; a drag from it moves the
  -- whole selected mesh.
  local farH, farV = topViewPixel(12, 12)
  local centre = {left + w / 2, top + hh / 2}
  local perspective = {left + w / 4, top + hh / 4 + 40}
  local unseen = {
    {"a click moved onto an unseen vertex from the perspective view picks it", perspective, 0},
    {"a click moved onto an unseen vertex from where the views meet picks it", centre, 0},
    {"a press moved onto an unseen vertex from where the views meet, released later, picks it", centre, 3},
  }
  for _, row in ipairs(unseen) do
    qvx7test.warp(math.floor(row[2][1]), math.floor(row[2][2]))
    check.wait(4)
    qvx7test.warp(farH, farV)
    qvx7test.button(1, true)
    check.wait(row[3])
    qvx7test.button(1, false)
    check.wait(4)
    local c = check.pack(qvx7_GetMeshCentroid__3f())
    check.that(math.abs(c[2] - 1.5) < 1e-3, row[1] .. ": selection centroid " .. table.concat(c, " "))
  end
  -- Mouse look and the input of one gap: Space held with the pointer resting at the window's centre
  -- (where mouse look keeps it), then in one gap Space let go, a move onto the unseen corner and a
  -- click there. The click picks the corner, and the motion after the release turns no camera.
  local function turn() return check.pack(getCameraInfo(QVX7_ROTATION)) end
  qvx7test.warp(math.floor(centre[1]), math.floor(centre[2]))
  check.wait(3)
  local before = turn()
  qvx7test.key("SPCE", true)
  check.wait(6)
  qvx7test.key("SPCE", false)
  qvx7test.warp(farH, farV)
  qvx7test.button(1, true)
  qvx7test.button(1, false)
  check.wait(6)
  local c = check.pack(qvx7_GetMeshCentroid__3f())
  check.that(math.abs(c[1] - 12) < 1e-3 and math.abs(c[2] - 1.5) < 1e-3,
             "a click after Space let go in one gap picks where it was made: selection centroid " .. table.concat(c, " "))
  check.values(turn(), before, "the motion after Space let go in its gap turns no camera")
  -- Over the perspective view, Space pressed and the pointer moved 60 px right in one gap, Space then
  -- held still and let go: the camera turns by the 60 px, a third of a degree a pixel.
  qvx7test.warp(math.floor(perspective[1]), math.floor(perspective[2]))
  check.wait(3)
  qvx7test.key("SPCE", true)
  qvx7test.motion(60, 0)
  check.wait(6)
  qvx7test.key("SPCE", false)
  check.wait(4)
  local yaw = turn()[2] - before[2]
  check.that(math.abs(math.abs(yaw) - 20) < 1, "the motion right after Space went down in its gap turns the camera " ..
             "20 degrees: " .. yaw)
  setCameraInfo(QVX7_ROTATION, unpack(before))
  -- Over the perspective view, the turn is the motion made while Space was down, in the order of the
  -- events of a gap: each row turns by its 40 px (13.3 degrees), none by the 60 px made after the release.
  local spaceRows = {
    {"Space down, 40 px and Space up in one gap", function()
      qvx7test.key("SPCE", true)
      qvx7test.motion(40, 0)
      qvx7test.key("SPCE", false)
    end},
    {"Space held, 40 px over passes, then Space up and 60 px in one gap", function()
      qvx7test.key("SPCE", true)
      check.wait(4)
      qvx7test.motion(40, 0)
      check.wait(4)
      qvx7test.key("SPCE", false)
      qvx7test.motion(60, 0)
    end},
    {"Space held, then 40 px, Space up and 60 px in one gap", function()
      qvx7test.key("SPCE", true)
      check.wait(4)
      qvx7test.motion(40, 0)
      qvx7test.key("SPCE", false)
      qvx7test.motion(60, 0)
    end},
  }
  for _, row in ipairs(spaceRows) do
    qvx7test.warp(math.floor(perspective[1]), math.floor(perspective[2]))
    check.wait(3)
    row[2]()
    check.wait(6)
    local rowYaw = turn()[2] - before[2]
    check.that(math.abs(math.abs(rowYaw) - 40 / 3) < 1, row[1] .. " turns the camera by the 40 px: " .. rowYaw)
    setCameraInfo(QVX7_ROTATION, unpack(before))
  end
  -- Over the top view, Space down, a look's motion, Space up and 20 px more in one gap, then a click
  -- (in the gap or passes later): the camera turns by the look's motion, and the pointer comes back
  -- where Space went down and moves on by the 20 px, so the click acts 20 px right of there. With tool
  -- 2 it selects the corner (12, 12); with tool 3 it places a vertex 20 px right of the empty point
  -- (-20, -20).
  local function lookThenClick(h, v, look, clickLater)
    qvx7test.warp(h - 20, v)
    check.wait(3)
    qvx7test.key("SPCE", true)
    qvx7test.motion(look, 0)
    qvx7test.key("SPCE", false)
    qvx7test.motion(20, 0)
    if clickLater then
      check.wait(4)
    end
    qvx7test.button(1, true)
    qvx7test.button(1, false)
    check.wait(6)
  end
  local lookRows = {
    {"a click in the gap after a look selects 20 px right of where Space went down", 40, false},
    {"a click passes after a look in one gap selects 20 px right of where Space went down", 40, true},
    {"a click passes after a still look in one gap selects 20 px right of where Space went down", 0, true},
  }
  for _, row in ipairs(lookRows) do
    lookThenClick(farH, farV, row[2], row[3])
    local picked = check.pack(qvx7_GetMeshCentroid__3f())
    check.that(math.abs(picked[1] - 12) < 1e-3 and math.abs(picked[3] - 12) < 1e-3,
               row[1] .. ": selection centroid " .. table.concat(picked, " "))
    local rowYaw = turn()[2] - before[2]
    check.that(math.abs(math.abs(rowYaw) - row[2] / 3) < 1, row[1] .. ", turning by the look's motion: " .. rowYaw)
    setCameraInfo(QVX7_ROTATION, unpack(before))
  end
  check.hold("AE03", 0)
  local emptyH, emptyV = topViewPixel(-20, -20)
  local vertexTotal = meshVertexCount()
  lookThenClick(emptyH + 20, emptyV, 40, false)
  local placed = check.pack(qvx7_GetMeshCentroid__3f())   -- the new vertex, selected
  local shouldX = -20 + 20 * qvx7_Get2DViewScales__3f() * 4 / (bottom - top)
  check.eq(meshVertexCount(), vertexTotal + 1, "a click in the gap after a look places one vertex")
  check.that(math.abs(placed[1] - shouldX) < 0.5, "a vertex placed in the gap after a look lies 20 px right of " ..
             "where Space went down: x " .. placed[1] .. " against " .. shouldX)
  ctrl(Z)
  check.wait(3)
  setCameraInfo(QVX7_ROTATION, unpack(before))
  check.hold("AE02", 0)

  local perUnit2D = (bottom - top) / 4 / qvx7_Get2DViewScales__3f()
  qvx7_SelectWholeMesh()
  qvx7test.warp(math.floor(perspective[1]), math.floor(perspective[2]))
  check.wait(4)
  local whole = meshBounds()
  qvx7test.warp(farH, farV)
  qvx7test.button(1, true)
  check.wait(3)
  for i = 1, 3 do
    qvx7test.warp(farH + 10 * i, farV)
    check.wait(2)
  end
  qvx7test.button(1, false)
  check.wait(4)
  local moved = meshBounds()[1] - whole[1]
  check.that(math.abs(moved - 30 / perUnit2D) < 0.05, "a drag moved onto an unseen vertex from the perspective " ..
             "view moves the selected mesh: " .. moved .. " against " .. 30 / perUnit2D)
  ctrl(Z)
  check.wait(3)

  -- Tool 2, the whole mesh selected, a press on the coloured axes held still; Backspace goes down
  -- while it is held or after its release, in the release's gap. During a press it does nothing.
  check.hold("AE02", 0)
  local deletes = {
    {"Backspace, then the release, in one gap deletes nothing", function()
      tap(BKSP)
      qvx7test.button(1, false)
    end, false},
    {"the release, then Backspace, in one gap deletes the selection", function()
      qvx7test.button(1, false)
      tap(BKSP)
    end, true},
  }
  for _, row in ipairs(deletes) do
    qvx7_SelectWholeMesh()
    local whole = vertexCount()
    qvx7test.warp(left + 70, top + 70)
    check.wait(2)
    qvx7test.button(1, true)
    check.wait(3)
    row[2]()
    check.wait(4)
    check.eq(vertexCount() < whole, row[3], row[1])
  end
  ctrl(Z)

  -- The wheel over the top view: one notch, then three in one gap.
  qvx7test.warp(h, v)
  check.wait(2)
  local function scale() return (qvx7_Get2DViewScales__3f()) end
  local function notches(n)
    local start = scale()
    for _ = 1, n do
      qvx7test.button(4, true)
      qvx7test.button(4, false)
    end
    check.wait(n + 3)
    return scale() / start
  end
  local step = notches(1)
  check.that(math.abs(step - 1) > 1e-3, "a notch zooms the top view: " .. step)
  local three = notches(3)
  check.that(math.abs(three - step ^ 3) < 1e-3 * step ^ 3, "three notches in one gap zoom three steps: " .. three ..
             " against " .. step ^ 3)
end, scriptPass)
