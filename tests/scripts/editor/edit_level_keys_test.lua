-- The keys and clicks of "Data/edit level.lua" that act on what is selected, through XTest input:
-- lights are shown and picked while editing; Up and Down walk the one object picked with the entity
-- tool; Ctrl+Z undoes the last mesh edit, a whole drag in a view or on the coloured axes, and a second
-- Ctrl+Z redoes it, while before any edit it changes nothing; during a drag the keys that edit are
-- ignored, and those that save, undo or change the tool or the views act at the release; the game
-- played from the editor keeps its help line after R.
loadScript("Data/testlib/check.lua")
loadScript("Data/testlib/edit_level_driver.lua")

local left, top, right, bottom = qvx7_GetWindowBounds__4i()

-- A press at (x, z) of the top view (the upper right quarter, centred on the origin), moved by
-- (dh, dv) pixels when given, and released.
local function press(x, z, dh, dv)
  local perUnit = (bottom - top) / 4 / qvx7_Get2DViewScales__3f()
  check.drag(math.floor(left + (right - left) * 3 / 4 + x * perUnit + 0.5),
             math.floor(top + (bottom - top) / 4 + z * perUnit + 0.5), dh, dv)
end

local function ball() return check.pack(getObjectInfo(get(qvx7_object, "ball1"), QVX7_POSITION)) end

check.run(function()
  check.wait(2)
  check.hold("AE10", 0)   -- 0: the entity tool
  -- Light 2 stands at (-8, 6, -6); the top view is zoomed in so that its box, 0.2 wide, covers a
  -- pixel or more.
  local scales = check.pack(qvx7_Get2DViewScales__3f())
  local function clickLight2()
    qvx7_Set2DViewScales_3f(8, scales[2], scales[3])
    press(-8, -6)
    qvx7_Set2DViewScales_3f(unpack(scales, 1, 3))
  end
  clickLight2()
  check.eq(qvx7_GetSelection__s(), "light 2\n", "a click on a light picks it while editing")

  -- ball1 hangs at (-2, 3, -1), alone above that point.
  press(-2, -1)
  check.eq(qvx7_GetSelection__s(), "ball1\n", "a click on the ball picks it")
  local start = ball()
  check.hold("UP", 0.2)
  local ahead = ball()
  local dx, dz = ahead[1] - start[1], ahead[3] - start[3]
  check.that(math.sqrt(dx * dx + dz * dz) > 0.2, "Up walks the selected object: " .. dx .. ", " .. dz)
  check.hold("DOWN", 0.2)
  local back = ball()
  check.that((back[1] - ahead[1]) * dx + (back[3] - ahead[3]) * dz < 0, "Down walks it back")

  check.hold("AE02", 0)   -- 2: the vertex tool
  local opened = meshBounds()
  ctrl("AB01")   -- Z
  check.values(meshBounds(), opened, "Ctrl+Z before any edit changes nothing")
  press(-12, -12, -20, -20)   -- a corner of the yard, dragged out
  local dragged = meshBounds()
  check.that(dragged[1] < opened[1] - 0.5, "the drag moved the corner: " .. dragged[1])
  ctrl("AB01")
  check.values(meshBounds(), opened, "Ctrl+Z undoes the whole drag")
  ctrl("AB01")
  check.values(meshBounds(), dragged, "a second Ctrl+Z redoes it")
  qvx7_SelectWholeMesh()
  axesDrag(10)
  local axesDragged = meshBounds()
  check.that(not check.near(axesDragged[1], dragged[1]) or not check.near(axesDragged[4], dragged[4]),
             "the axes' drag changed the mesh")
  ctrl("AB01")
  check.values(meshBounds(), dragged, "Ctrl+Z gives back the mesh from before the axes' drag")
  ctrl("AB01")
  check.values(meshBounds(), axesDragged, "a second Ctrl+Z redoes the axes' drag")
  -- Drags that move nothing leave the undo step alone: Ctrl+Z still undoes the axes' drag.
  local idleDrags = {
    {"a Shift+drag that starts on the only selected vertex (it deselects it)", function()
      press(12, 12)   -- the opposite corner of the yard, picked alone
      qvx7test.key("LFSH", true)
      press(12, 12, -20, -20)
      qvx7test.key("LFSH", false)
    end},
    {"a drag on the axes with nothing selected", function() axesDrag(10) end},
    {"a Shift+drag with the path-point tool that starts on the only selected path point", function()
      press(12, 12)   -- the corner vertex, alone: a path of one point there
      qvx7_CreatePath_s("walk")
      qvx7_AddToPath_i(1)
      selectNoVertex()
      check.hold("AE06", 0)   -- 6: the path-point tool
      press(12, 12)
      qvx7test.key("LFSH", true)
      press(12, 12, -20, -20)
      qvx7test.key("LFSH", false)
      check.hold("AE02", 0)
      qvx7_DeletePath_i(1)
    end},
  }
  for _, row in ipairs(idleDrags) do
    selectNoVertex()
    row[2]()
    check.values(meshBounds(), axesDragged, row[1] .. " moves nothing")
    ctrl("AB01")
    check.values(meshBounds(), dragged, "after " .. row[1] .. ", Ctrl+Z still undoes the axes' drag")
    ctrl("AB01")
  end
  -- While the button is held the editing keys are ignored and the script's keys wait: at the release
  -- they act in the order pressed, so that Ctrl+Z undoes the whole drag.
  local polys, plane = qvx7_GetNumberOfPolys__i(), qvx7_GetPlaneInfo__if()
  local asked, setters = {}, {}
  for _, name in ipairs({"qvx7_SetMeshTool_i", "qvx7_SetFourViews_b", "qvx7_MeshUndo"}) do
    setters[name] = _G[name]
    _G[name] = function(...)
      asked[#asked + 1] = name
      return setters[name](...)
    end
  end
  qvx7_SelectWholeMesh()
  axesDrag(10, function()
    check.hold("KP8", 0.2)
    ctrl("AB01")
    check.hold("BKSP", 0)
    check.hold("TAB", 0)
    check.hold("AE05", 0)   -- 5: the cut tool
    check.hold("AB04", 0)   -- V
    check.wait(1)
    check.eq(table.concat(asked, " "), "", "Ctrl+Z, a number key and V wait while the button is held")
  end)
  for name, setter in pairs(setters) do _G[name] = setter end
  check.eq(table.concat(asked, " "), "qvx7_MeshUndo qvx7_SetMeshTool_i qvx7_SetFourViews_b",
           "at the release Ctrl+Z, the number key and V act in the order pressed")
  check.values(meshBounds(), axesDragged, "Ctrl+Z pressed during the drag undoes all of it at the release")
  check.eq(qvx7_GetNumberOfPolys__i(), polys, "Backspace during the drag deleted nothing")
  check.eq((qvx7_GetPlaneInfo__if()), plane, "Tab during the drag kept the placement plane")
  ctrl("AB01")
  local heldDrag = meshBounds()
  check.that(not check.near(heldDrag[1], axesDragged[1]) or not check.near(heldDrag[4], axesDragged[4]),
             "a second Ctrl+Z brings back the drag, which the keypad did not split")
  check.hold("AB04", 0)   -- V: the four views again
  check.hold("AE02", 0)

  -- Ctrl+S during a drag saves at the release, what the drag made (the edit is not lost on quitting).
  local meshFile = "Data/Levels/demo/level mesh a.wtf"
  check.that(not check.readFile(meshFile), "no own mesh file before the first save")
  axesDrag(-10, function()
    ctrl("AC02")   -- S
    check.wait(1)
    check.that(not check.readFile(meshFile), "Ctrl+S during the drag waits for the release")
  end)
  check.that(check.readFile(meshFile), "Ctrl+S pressed during the drag saved at the release")

  check.hold("AD10", 0)   -- P
  check.eq(qvx7_GetMode__i(), PLAY, "P plays")
  check.hold("AD04", 0)   -- R restarts the game
  local help = getText_boxInfo(gTextboxes[1], QVX7_TEXT)
  check.that(help:find("Escape: back to the editor", 1, true) and not help:find("Escape: quit", 1, true),
             "after R the help line still says where Escape goes: " .. help)
  check.hold("ESC", 0)

  check.hold("AE10", 0)
  clickLight2()
  check.eq(qvx7_GetSelection__s(), "light 2\n", "back from playing, the lights can be picked again")
end, scriptPass)
