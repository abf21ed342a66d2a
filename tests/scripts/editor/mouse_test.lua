-- The editor's mouse in the real program: a press and release with the vertex placement tool over
-- the middle of the window places a vertex on the placement plane, and the release puts the plane
-- back at offset 0; the entity tool's press and release commands over nothing clear the selection.
loadScript("Data/testlib/check.lua")
require("qvx7test")

local left, top, right, bottom = qvx7_GetWindowBounds__4i()
local midH, midV = math.floor((left + right) / 2), math.floor((top + bottom) / 2)

check.passes({
  function() end,   -- start-up's second pass puts the program in the running game
  function()
    qvx7_SetMode_i(1)
    qvx7_SetMeshTool_i(3)
    qvx7_SetPlaneInfo_if(1, -5)   -- z = -5, in front of the camera
    qvx7test.warp(midH, midV)
    qvx7test.button(1, true)
  end,
  function() end,   -- the press's pass
  function() qvx7test.button(1, false) end,
  function()
    local minX, maxX, minY, maxY, minZ, maxZ = qvx7_GetMeshBounds__6f()
    check.that(check.near(minZ, -5) and check.near(maxZ, -5), "the vertex lies on the plane: z " .. tostring(minZ))
    local plane, offset = qvx7_GetPlaneInfo__if()
    check.eq(offset, 0, "the release puts the plane back")
    qvx7_SetMeshTool_i(0)
    qvx7_SetSelection_s("player\nlight 1\n")
    qvx7test.warp(left + 2, top + 2)   -- over nothing that can be picked
    qvx7_HandleMouseDown()
    qvx7_HandleClick()
    check.eq(qvx7_GetSelection__s(), "", "a press over nothing deselects")
  end,
})
